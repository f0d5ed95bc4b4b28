"use client";

import { Pause, Play, RotateCcw } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { Progress, Text, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { useSubmitFieldRegistration } from "@/documents/form/fieldRegistration";
import { useMdxPreview } from "@/documents/runtime/contexts";
import { __ } from "@/i18n/localisation";
import { useMounted } from "@/ui/useMounted";
import { formatTimer, timerSeconds } from "./timerTime";

export interface TimerProps {
  id?: string;
  label?: string;
  seconds?: unknown;
  required?: boolean;
  disabled?: boolean;
}

const TICK_MS = 1000;

export function Timer({ id, label, seconds, required = false, disabled = false }: TimerProps) {
  const total = timerSeconds(seconds);
  const field = useSubmitFieldRegistration({ id, label, required, initialValue: null });
  const preview = useMdxPreview();
  const mounted = useMounted();
  const inactive = disabled || preview;
  const [remaining, setRemaining] = useState(total);
  const [running, setRunning] = useState(false);
  const complete = useRef(field.updateValue);
  complete.current = field.updateValue;
  const done = field.value === true;

  useEffect(() => {
    if (!running) return;
    const timer = setInterval(() => setRemaining((current) => (current > 1 ? current - 1 : 0)), TICK_MS);
    return () => clearInterval(timer);
  }, [running]);

  useEffect(() => {
    if (!running || remaining > 0) return;
    setRunning(false);
    complete.current(true);
  }, [running, remaining]);

  // Disabled stops a running timer; an answer already given (a restored draft) shows the time as run out.
  useEffect(() => {
    if (inactive) setRunning(false);
  }, [inactive]);
  useEffect(() => {
    if (!done) return;
    setRunning(false);
    setRemaining(0);
  }, [done]);

  const reset = () => {
    setRunning(false);
    setRemaining(total);
    field.updateValue(null);
  };

  const elapsed = total > 0 ? ((total - remaining) / total) * 100 : 0;

  return (
    <YStack testID="Timer" marginVertical="$3" gap="$3">
      {label ? (
        <Text fontSize="$5" fontWeight="600">
          {label}
        </Text>
      ) : null}
      <Text testID="Timer.Time" fontSize="$9" fontWeight="700" style={{ fontVariantNumeric: "tabular-nums" }}>
        {formatTimer(remaining)}
      </Text>
      <Progress testID="Timer.Progress" value={elapsed} height={8} aria-label={label || __("Timer")}>
        {mounted ? <Progress.Indicator backgroundColor="$blue9" /> : null}
      </Progress>
      <XStack gap="$2">
        {running ? (
          <Button testID="Timer.Pause" theme="yellow" icon={<Pause size={16} />} disabled={inactive} onPress={() => setRunning(false)}>
            Pause
          </Button>
        ) : (
          <Button testID="Timer.Start" theme="blue" icon={<Play size={16} />} disabled={inactive || remaining <= 0} onPress={() => setRunning(true)}>
            Start
          </Button>
        )}
        <Button testID="Timer.Reset" theme="gray" icon={<RotateCcw size={16} />} disabled={inactive || (remaining === total && !running)} onPress={reset}>
          Reset
        </Button>
      </XStack>
      {field.error ? (
        <Text testID="Timer.Error" color="$red10" fontSize="$3">
          {field.error}
        </Text>
      ) : null}
    </YStack>
  );
}
