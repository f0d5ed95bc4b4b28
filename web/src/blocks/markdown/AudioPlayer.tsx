"use client";

import { Pause, Play, Trash2 } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { Slider, Text, XStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { __ } from "@/i18n/localisation";
import { createAudioPlayback, currentAudioPlayer, formatPlaybackTime, type AudioPlayback, type AudioPlaybackStatus } from "./audioPlayback";

export interface AudioPlayerProps {
  url: string;
  onDelete?: () => void;
  /** The playback behind the controls; the application's own by default. */
  createPlayback?: (url: string) => AudioPlayback;
}

export function AudioPlayer({ url, onDelete, createPlayback = createAudioPlayback }: AudioPlayerProps) {
  const [playback] = useState(() => createPlayback(url));
  const [status, setStatus] = useState<AudioPlaybackStatus>(() => playback.status());
  const [dragPosition, setDragPosition] = useState<number | null>(null);
  const resumeAfterDrag = useRef(false);

  const refresh = () => {
    const next = playback.status();
    setStatus(next);
    if (next.playing) currentAudioPlayer.set(playback);
    else currentAudioPlayer.clear(playback);
  };

  // eslint-disable-next-line react-hooks/exhaustive-deps -- `refresh` reads nothing but `playback`.
  useEffect(() => playback.subscribe(refresh), [playback]);
  useEffect(
    () => () => {
      currentAudioPlayer.clear(playback);
      playback.release();
    },
    [playback],
  );

  const togglePlay = () => {
    if (status.playing) playback.pause();
    else {
      // At the end, play starts again from the beginning.
      if (status.duration > 0 && status.currentTime >= status.duration) playback.seekTo(0);
      playback.play();
    }
    refresh();
  };

  const position = dragPosition ?? (status.duration > 0 ? status.currentTime / status.duration : 0);
  const time = status.duration > 0 ? formatPlaybackTime(status.currentTime > 0 ? status.currentTime : status.duration) : "";

  return (
    <XStack testID="AudioPlayer" width="100%" minWidth={300} alignItems="center" gap="$2" padding="$2" borderWidth={1} borderColor="$borderColor" borderRadius="$3">
      <Button
        testID="AudioPlayer.PlayButton"
        size="$3"
        circular
        aria-label={status.playing ? __("Pause") : __("Play")}
        icon={status.playing ? <Pause size={16} /> : <Play size={16} />}
        onPress={togglePlay}
      />
      <Slider
        flex={1}
        min={0}
        max={1}
        step={0.001}
        value={[position]}
        onValueChange={([value]) => {
          if (dragPosition === null) {
            resumeAfterDrag.current = status.playing;
            if (status.playing) playback.pause();
          }
          setDragPosition(value);
        }}
        onSlideEnd={(_event, value) => {
          playback.seekTo(value * status.duration);
          if (resumeAfterDrag.current) playback.play();
          setDragPosition(null);
          refresh();
        }}
      >
        <Slider.Track>
          <Slider.TrackActive />
        </Slider.Track>
        <Slider.Thumb index={0} circular size="$1" aria-label={__("Audio")} />
      </Slider>
      <Text fontSize="$2" minWidth={40}>
        {time}
      </Text>
      {onDelete ? <Button size="$3" circular aria-label={__("Delete")} icon={<Trash2 size={16} />} onPress={onDelete} /> : null}
    </XStack>
  );
}
