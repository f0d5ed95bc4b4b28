"use client";

import { useEffect } from "react";
import { pageTitle, ProductSettings } from "@/settings/productSettings";

type OpenGraphValue = string | number | boolean | null | undefined | OpenGraphRecord | OpenGraphValue[];
export interface OpenGraphRecord {
  [key: string]: OpenGraphValue;
}

export interface MetaProperty {
  property: string;
  content: string;
}

const isRecord = (value: unknown): value is OpenGraphRecord =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** "og:" + key for each entry; nested records append ":" + key; arrays give one element per item. */
export function flattenOpenGraph(record: OpenGraphRecord | undefined, prefix = "og"): MetaProperty[] {
  if (!record) return [];
  return Object.entries(record).flatMap(([key, value]): MetaProperty[] => {
    const property = `${prefix}:${key}`;
    if (value === null || value === undefined) return [];
    if (Array.isArray(value)) {
      return value
        .filter((item) => item !== null && item !== undefined)
        .map((item) => ({
          property,
          content: isRecord(item)
            ? Object.entries(item)
                .map(([name, part]) => `${name}:${String(part)}`)
                .join(";")
            : String(item),
        }));
    }
    if (isRecord(value)) return flattenOpenGraph(value, property);
    return [{ property, content: String(value) }];
  });
}

export interface PageHeadProps {
  title?: string;
  description?: string;
  openGraph?: OpenGraphRecord;
}

function descriptionElement(): HTMLMetaElement {
  let meta = document.head.querySelector<HTMLMetaElement>('meta[name="description"]');
  if (!meta) {
    meta = document.createElement("meta");
    meta.name = "description";
    document.head.append(meta);
  }
  return meta;
}

/**
 * Writes the page's title and meta elements over those the page was exported with (also when the page router
 * writes its own head later), and puts them back when the screen goes away.
 */
export function PageHead({ title, description, openGraph }: PageHeadProps) {
  const wantedTitle = pageTitle(title);
  const text = description ?? ProductSettings.longDescription;
  const properties = JSON.stringify(flattenOpenGraph(openGraph));

  useEffect(() => {
    const previousTitle = document.title;
    const previousDescription = descriptionElement().content;
    const apply = () => {
      if (document.title !== wantedTitle) document.title = wantedTitle;
      const meta = descriptionElement();
      if (meta.content !== text) meta.content = text;
    };
    apply();
    const added = (JSON.parse(properties) as MetaProperty[]).map(({ property, content }) => {
      const element = document.createElement("meta");
      element.setAttribute("property", property);
      element.content = content;
      document.head.append(element);
      return element;
    });
    const observer = new MutationObserver(apply);
    observer.observe(document.head, { childList: true, subtree: true, characterData: true, attributes: true });
    return () => {
      observer.disconnect();
      document.title = previousTitle;
      descriptionElement().content = previousDescription;
      for (const element of added) element.remove();
    };
  }, [wantedTitle, text, properties]);

  return null;
}
