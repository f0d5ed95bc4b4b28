"use client";

import { useQuery } from "@apollo/client";
import { H2, Paragraph, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import type { ComponentType } from "react";
import { DocsList } from "@/data/operations";
import { __ } from "@/i18n/localisation";
import { Link } from "@/routing/Link";
import { DocPreview, type CardDoc } from "@/screens/catalogue/DocPreview";
import { SideScrollRow } from "@/screens/catalogue/SideScrollRow";
import { Skeleton } from "@/ui/frame/Skeleton";

const ROW_LIMIT = 6;
const CARD_WIDTH = 264;

export interface TemplateRowProps {
  title: string;
  icon?: ComponentType<{ size?: number }>;
  variables: Record<string, unknown>;
  /** The category "See all" leads to; none hides it. */
  seeAllCategory?: string;
  skip?: boolean;
  testID: string;
}

/** A sideways row of up to six templates; a row that loads empty is not shown at all. */
export function TemplateRow({ title, icon: Icon, variables, seeAllCategory, skip, testID }: TemplateRowProps) {
  const query = useQuery<{ doc?: { docs?: { nodes?: CardDoc[] | null } | null } | null }>(DocsList, {
    variables: { ...variables, template: true, limit: ROW_LIMIT },
    skip,
    fetchPolicy: "cache-and-network",
  });
  const docs = query.data?.doc?.docs?.nodes ?? [];
  const loading = skip || (query.loading && docs.length === 0);
  if (!loading && !query.error && docs.length === 0) return null;

  return (
    <YStack testID={testID} gap="$3">
      <XStack alignItems="center" justifyContent="space-between" gap="$3">
        <XStack alignItems="center" gap="$2">
          {Icon ? <Icon size={18} /> : null}
          <H2 size="$6" fontWeight="600">
            {title}
          </H2>
        </XStack>
        {seeAllCategory ? (
          <Link href={{ pathname: "templates/[category]", params: { category: seeAllCategory } }} prefetch={false} data-testid={`${testID}.SeeAll`}>
            {__("See all")}
          </Link>
        ) : null}
      </XStack>
      {query.error && docs.length === 0 ? (
        <XStack alignItems="center" gap="$3">
          <Paragraph color="$color11">{__("Templates couldn't be loaded.")}</Paragraph>
          {/* A failed retry leaves this message up. */}
          <Button size="$3" testID={`${testID}.Retry`} onPress={() => void query.refetch().catch(() => undefined)}>
            {__("Try again")}
          </Button>
        </XStack>
      ) : (
        <SideScrollRow previousLabel={__("Previous in %s", title)} nextLabel={__("More in %s", title)} gap={12}>
          {loading
            ? Array.from({ length: 3 }, (_, index) => <Skeleton key={index} width={CARD_WIDTH} height={240} />)
            : docs.map((doc) => (
                <div key={doc.id} style={{ width: CARD_WIDTH, flexShrink: 0 }}>
                  <DocPreview doc={doc} layout="grid" metadata="author" testID={`${testID}.Doc:${doc.id}`} />
                </div>
              ))}
        </SideScrollRow>
      )}
    </YStack>
  );
}
