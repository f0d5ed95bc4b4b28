"use client";

import { useAtomValue } from "jotai";
import { Hourglass, Volume2 } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { Text, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { audioSession, type AudioPlayback } from "@/blocks/markdown/audioPlayback";
import { speechEndpointAtom } from "@/data";
import { __ } from "@/i18n/localisation";
import { DEFAULT_SPEECH_LANGUAGE, playSpeech, type SpeechParams } from "./playSpeech";
import { pressOnEnterOrSpace } from "@/ui/keyboardPress";

type CreatePlayback = (url: string) => AudioPlayback;

/** One voice: starting to speak stops what it said before, and unmounting stops it; `playing` follows the player. */
export function useSpeaker(createPlayback?: CreatePlayback) {
  const endpoint = useAtomValue(speechEndpointAtom);
  const player = useRef<AudioPlayback | null>(null);
  const [playing, setPlaying] = useState(false);
  const stop = () => {
    player.current?.pause();
    player.current?.release();
    player.current = null;
  };
  useEffect(() => stop, []);
  const speak = (text: string, language: string, params?: SpeechParams) => {
    stop();
    audioSession.setMode({ playsInSilentMode: true, allowsRecording: false });
    const playback = playSpeech({ text, language, endpoint, params, createPlayback });
    player.current = playback;
    playback.subscribe(() => setPlaying(playback.status().playing));
    setPlaying(playback.status().playing);
  };
  return { speak, playing };
}

export interface SpeechButtonProps {
  text: string;
  language?: string;
  params?: SpeechParams;
  autoPlay?: boolean;
  disabled?: boolean;
  slow?: boolean;
  testID?: string;
  createPlayback?: CreatePlayback;
}

/** A round button that reads a text aloud; pressing it again starts over. */
export function SpeechButton({ text, language = DEFAULT_SPEECH_LANGUAGE, params, autoPlay = false, disabled = false, slow = false, testID, createPlayback }: SpeechButtonProps) {
  const { speak, playing } = useSpeaker(createPlayback);
  useEffect(() => {
    if (autoPlay && !disabled) speak(text, language, params);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- plays once, when mounted.
  }, []);
  const Icon = slow ? Hourglass : Volume2;
  return (
    <Button
      testID={testID}
      size="$3"
      circular
      disabled={disabled}
      aria-label={slow ? __("Speak slowly") : __("Speak")}
      icon={
        <YStack className={playing ? "pulse-loop" : undefined}>
          <Icon size={16} />
        </YStack>
      }
      onPress={() => speak(text, language, params)}
    />
  );
}

const edgePunctuation = /^[\p{P}\p{S}]+|[\p{P}\p{S}]+$/gu;

/** A word as it is spoken: without the punctuation around it. */
const spokenWord = (word: string) => word.replace(edgePunctuation, "");

export interface SpeechProps {
  text?: string;
  language?: string;
  hidden?: boolean;
  disabled?: boolean;
  createPlayback?: CreatePlayback;
}

/** A text to listen to: all of it, then slowly (when the text is hidden) or word by word. */
export function Speech({ text = "", language = DEFAULT_SPEECH_LANGUAGE, hidden = false, disabled = false, createPlayback }: SpeechProps) {
  const words = text.split(/\s+/).filter((word) => spokenWord(word) !== "");
  const { speak } = useSpeaker(createPlayback);
  const common = { language, disabled, createPlayback };
  return (
    <XStack testID="Speech" marginVertical="$2" gap="$2" alignItems="center" flexWrap="wrap">
      <SpeechButton testID="Speech.Play" text={text} {...common} />
      {hidden ? (
        <SpeechButton testID="Speech.Slow" text={text} slow params={{ rate: 0.6, correctPitch: true }} {...common} />
      ) : (
        words.map((word, index) => (
          <Text
            key={index}
            testID={`Speech.Word:${index}`}
            role="button"
            aria-disabled={disabled}
            fontSize="$5"
            textDecorationLine="underline"
            cursor={disabled ? "default" : "pointer"}
            focusVisibleStyle={{ outlineWidth: 2, outlineStyle: "solid", outlineColor: "$blue9" }}
            onPress={disabled ? undefined : () => speak(spokenWord(word), language)}
            tabIndex={disabled ? undefined : 0}
            onKeyDown={disabled ? undefined : pressOnEnterOrSpace(() => speak(spokenWord(word), language))}
          >
            {word}
          </Text>
        ))
      )}
    </XStack>
  );
}
