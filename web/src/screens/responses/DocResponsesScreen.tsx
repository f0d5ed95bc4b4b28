"use client";

import { useMutation } from "@apollo/client";
import { Download, Inbox } from "lucide-react";
import { useState } from "react";
import { H1, Paragraph, SizableText, XStack, YStack } from "tamagui";
import { Button } from "@/ui/forms/Button";
import { PageHead } from "@/app-shell/PageHead";
import { SubmitInteractionDetail } from "@/blocks/answers/InteractionRecord";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { CreateMediaDownloadUrl, DocResponses } from "@/data/operations";
import { openPrivateMedia, type CreateMediaDownloadUrlMutation } from "@/data/uploads/privateMedia";
import { Toast } from "@/feedback/Toast";
import { __ } from "@/i18n/localisation";
import { relativeDate } from "@/i18n/relativeDate";
import { DESKTOP_ROUTE_SEGMENT } from "@/routing/desktopRoute";
import { useLocalSearchParams } from "@/routing/params";
import { PagedList } from "@/screens/catalogue/PagedList";
import { usePagedQuery } from "@/screens/catalogue/usePagedQuery";
import { EmptyState } from "@/ui/frame/EmptyState";
import { LoadingBar } from "@/ui/frame/LoadingBar";
import { useMountedNow } from "@/ui/useMountedNow";
import { asSubmission, type InteractionNode, type Submission } from "./submissions";

interface ResponsesDoc {
  id: string;
  name?: string | null;
  viewerCanManage?: boolean | null;
}

function SubmissionCard({ submission, now, downloading, onDownload }: { submission: Submission; now: Date | null; downloading: boolean; onDownload: (id: string) => void }) {
  return (
    <YStack testID={`DocResponsesScreen.Response:${submission.id}`} gap="$2" padding="$4" borderRadius="$6" borderWidth={1} borderColor="$borderColor">
      <SizableText size="$2" color="$color10">
        {now && submission.created ? __("Submitted %s", relativeDate(submission.created, now, true)) : null}
      </SizableText>
      <SubmitInteractionDetail content={submission.content} />
      {submission.uploads.length > 0 ? (
        <XStack gap="$2" flexWrap="wrap">
          {submission.uploads.map((upload) => (
            <Button key={upload.id} testID={`DocResponsesScreen.Download:${upload.id}`} size="$3" icon={<Download size={14} />} disabled={downloading} onPress={() => onDownload(upload.id)}>
              {__("Download %s", upload.label)}
            </Button>
          ))}
        </XStack>
      ) : null}
    </YStack>
  );
}

const noResponses = <EmptyState testID="DocResponsesScreen.Empty" icon={Inbox} title={__("No responses yet")} description={__("New form submissions will appear here.")} />;

/** The form submissions of a document, for the people who manage it, with their private files. */
export function DocResponsesScreen() {
  const params = useLocalSearchParams();
  const docId = typeof params.docId === "string" && params.docId !== DESKTOP_ROUTE_SEGMENT ? params.docId : null;
  const ready = useApolloIdentityReady();
  const paged = usePagedQuery<InteractionNode>(DocResponses, { path: "node.interactions", variables: { docId, offset: 0, limit: 50 }, skip: !ready || !docId });
  const [createDownloadUrl] = useMutation(CreateMediaDownloadUrl);
  const [downloading, setDownloading] = useState(false);
  const now = useMountedNow();
  const doc = (paged.data as { node?: ResponsesDoc | null } | undefined)?.node ?? undefined;
  const title = doc?.name ? __("Responses: %s", doc.name) : __("Responses");

  const download = async (mediaId: string) => {
    setDownloading(true);
    try {
      await openPrivateMedia({ id: mediaId }, createDownloadUrl as unknown as CreateMediaDownloadUrlMutation);
    } catch {
      Toast.show(__("The file could not be downloaded."), { type: "error" });
    } finally {
      setDownloading(false);
    }
  };

  const body = (() => {
    if (paged.error && !doc) return <Paragraph testID="DocResponsesScreen.Error" color="$red10">{__("Responses could not be loaded.")}</Paragraph>;
    if (doc && !doc.viewerCanManage) return <Paragraph testID="DocResponsesScreen.NotAllowed" color="$color11">{__("You cannot view these responses.")}</Paragraph>;
    return (
      <PagedList<InteractionNode> paged={paged} endless empty={noResponses} testID="DocResponsesScreen.List">
        {(interactions) => {
          const submissions = interactions.map(asSubmission).filter((submission): submission is Submission => submission !== null);
          if (submissions.length === 0 && !paged.hasMore) return noResponses;
          return (
            <YStack gap="$3">
              {submissions.map((submission) => (
                <SubmissionCard key={submission.id} submission={submission} now={now} downloading={downloading} onDownload={(id) => void download(id)} />
              ))}
            </YStack>
          );
        }}
      </PagedList>
    );
  })();

  return (
    <YStack testID="DocResponsesScreen" position="relative" width="100%" maxWidth={880} alignSelf="center" paddingHorizontal="$4" paddingTop="$6" paddingBottom={96} gap="$4">
      <PageHead title={title} />
      <LoadingBar loading={paged.loading} />
      <H1 testID="DocResponsesScreen.Title" size="$8" fontWeight="700">
        {title}
      </H1>
      {body}
    </YStack>
  );
}
