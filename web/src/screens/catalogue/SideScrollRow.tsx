"use client";

import { ChevronLeft, ChevronRight } from "lucide-react";
import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import { XStack } from "tamagui";
import { Button } from "@/ui/forms/Button";

const MIN_STEP = 110;
const STEP_MARGIN = 80;

/** How far one press scrolls a row that shows this much of itself. */
const sideScrollStep = (visibleWidth: number) => Math.max(visibleWidth - STEP_MARGIN, MIN_STEP);

export interface SideScrollRowProps {
  children: ReactNode;
  previousLabel: string;
  nextLabel: string;
  gap?: number;
  testID?: string;
}

/** A row that scrolls sideways, with a button at each end that has more to show. */
export function SideScrollRow({ children, previousLabel, nextLabel, gap = 8, testID }: SideScrollRowProps) {
  const area = useRef<HTMLDivElement | null>(null);
  const [ends, setEnds] = useState({ before: false, after: false });
  const measure = useCallback(() => {
    const element = area.current;
    if (!element) return;
    const before = element.scrollLeft > 0;
    const after = element.scrollLeft + element.clientWidth < element.scrollWidth - 1;
    setEnds((current) => (current.before === before && current.after === after ? current : { before, after }));
  }, []);
  useEffect(() => {
    const element = area.current;
    if (!element) return;
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    if (element.firstElementChild) observer.observe(element.firstElementChild);
    return () => observer.disconnect();
  }, [measure]);
  const scrollBy = (direction: 1 | -1) => area.current?.scrollBy({ left: direction * sideScrollStep(area.current.clientWidth), behavior: "smooth" });

  return (
    <XStack testID={testID} alignItems="center" gap="$2" width="100%">
      {ends.before ? <Button size="$2" circular aria-label={previousLabel} icon={<ChevronLeft size={16} />} onPress={() => scrollBy(-1)} /> : null}
      <div ref={area} onScroll={measure} className="thin-scrollbar" style={{ flex: 1, minWidth: 0, overflowX: "auto", overflowY: "hidden" }}>
        <div style={{ display: "flex", gap, width: "max-content", paddingBottom: 4 }}>{children}</div>
      </div>
      {ends.after ? <Button size="$2" circular aria-label={nextLabel} icon={<ChevronRight size={16} />} onPress={() => scrollBy(1)} /> : null}
    </XStack>
  );
}
