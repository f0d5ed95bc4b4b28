"use client";

import { useAtomValue } from "jotai";
import { Bookmark, FilePlus, Share2 } from "lucide-react";
import { H1, XStack, YStack } from "tamagui";
import { docEditHref, docHref } from "@/app-shell/layout/docLinks";
import { useSignedIn } from "@/app-shell/layout/navigationData";
import { useCurrentOrganization } from "@/app-shell/layout/organization";
import { PageHead } from "@/app-shell/PageHead";
import { useApolloIdentityReady } from "@/data/client/identityReady";
import { DeviceDocsList, DeviceSavesList, UserDocsList, ViewerSavesList, ViewerSharesList } from "@/data/operations";
import { __ } from "@/i18n/localisation";
import { Link } from "@/routing/Link";
import LinkButton from "@/routing/RouterLink";
import { useLocalSearchParams } from "@/routing/params";
import { useRouter } from "@/routing/useRouter";
import { docLayoutAtom } from "@/screens/catalogue/docLayout";
import { DocSection } from "@/screens/catalogue/DocSection";
import type { CardDoc } from "@/screens/catalogue/DocPreview";
import { LayoutSwitch } from "@/screens/catalogue/LayoutSwitch";
import { SegmentedControl } from "@/ui/forms/SegmentedControl";
import { useMediaQuery } from "@/ui/useMediaQuery";
import { resolveLibraryView, type LibraryView } from "./libraryView";

interface ShareNode {
  id: string;
  doc?: CardDoc | null;
}

interface SaveNode {
  id: string;
  doc?: CardDoc | null;
}

const shareDoc = (share: ShareNode) => share.doc;
const saveDoc = (save: SaveNode) => save.doc;

function ViewSwitch({ view, signedIn }: { view: LibraryView; signedIn: boolean }) {
  const router = useRouter();
  const small = useMediaQuery("(min-width: 640px)", true);
  const items = [
    { value: "docs", label: __("My docs"), testID: "LibraryScreen.View.docs", flex: 1 },
    signedIn && { value: "shared", label: __("Shared"), testID: "LibraryScreen.View.shared", flex: 1 },
    { value: "saved", label: __("Saved"), testID: "LibraryScreen.View.saved", flex: 1 },
  ].filter((item) => !!item);
  return (
    <SegmentedControl
      role="tablist"
      aria-label={__("Library")}
      value={view}
      items={items}
      maxWidth={small ? (signedIn ? 440 : 320) : undefined}
      width="100%"
      onChange={(value) => router.setParams({ view: value === "docs" ? undefined : value })}
    />
  );
}

function DocsView({ ready, signedIn }: { ready: boolean; signedIn: boolean }) {
  const layout = useAtomValue(docLayoutAtom);
  const [organization] = useCurrentOrganization();
  const common = { layout, metadata: "edited" as const, title: __("Last edited"), testID: "LibraryScreen.Section.Recent", toolbar: <LayoutSwitch testID="LibraryScreen.Layout" /> };
  const linkOf = (doc: CardDoc) => (doc.viewerCanEdit ? docEditHref(doc) : docHref(doc));
  const empty = {
    emptyIcon: FilePlus,
    emptyTitle: __("Your ideas start here"),
    emptyMessage: __("Start with a thought, a plan, or a blank page. Make it yours as you go."),
    emptyAction: (
      <LinkButton href="doc/create" testID="LibraryScreen.CreateFirst">
        {__("Create your first doc")}
      </LinkButton>
    ),
  };
  return (
    <YStack gap="$4">
      {signedIn ? (
        <DocSection<CardDoc> key="user" query={UserDocsList} path="user.docs" variables={{ userId: organization?.username ?? undefined }} skip={!ready} linkOf={linkOf} {...common} {...empty} />
      ) : (
        <DocSection<CardDoc> key="device" query={DeviceDocsList} path="device.docs" skip={!ready} linkOf={linkOf} {...common} {...empty} />
      )}
      <Link href="templates" prefetch={false} data-testid="LibraryScreen.BrowseTemplates">
        {__("Browse templates")}
      </Link>
    </YStack>
  );
}

function SharedView({ ready }: { ready: boolean }) {
  const layout = useAtomValue(docLayoutAtom);
  return (
    <DocSection<ShareNode>
      query={ViewerSharesList}
      path="viewer.shares"
      skip={!ready}
      layout={layout}
      metadata="author"
      title={__("Shared with you")}
      toolbar={<LayoutSwitch testID="LibraryScreen.Layout" />}
      emptyIcon={Share2}
      emptyTitle={__("Nothing shared yet")}
      emptyMessage={__("Docs shared with you will appear here.")}
      docOf={shareDoc}
      testID="LibraryScreen.Section.Shared"
    />
  );
}

function SavedView({ ready, signedIn }: { ready: boolean; signedIn: boolean }) {
  const layout = useAtomValue(docLayoutAtom);
  const linkOf = (doc: CardDoc, save: SaveNode) => {
    const href = docHref(doc);
    return typeof href === "string" ? href : { ...href, params: { ...href.params, saveId: save.id } };
  };
  return (
    <DocSection<SaveNode>
      key={signedIn ? "viewer" : "device"}
      query={signedIn ? ViewerSavesList : DeviceSavesList}
      path={signedIn ? "viewer.saves" : "device.saves"}
      skip={!ready}
      layout={layout}
      metadata="author"
      title={__("Recently saved")}
      toolbar={<LayoutSwitch testID="LibraryScreen.Layout" />}
      emptyIcon={Bookmark}
      emptyTitle={__("Your saved docs will appear here")}
      emptyMessage={__("Keep useful docs close at hand.")}
      emptyAction={
        <LinkButton href="explore" testID="LibraryScreen.ExploreDocs">
          {__("Explore docs")}
        </LinkButton>
      }
      docOf={saveDoc}
      linkOf={linkOf}
      testID="LibraryScreen.Section.Saved"
    />
  );
}

/** The viewer's own documents, those shared with them and those they saved; nothing is asked before the identity is known. */
export function LibraryScreen() {
  const params = useLocalSearchParams();
  const signedIn = useSignedIn();
  const ready = useApolloIdentityReady();
  const view = resolveLibraryView(params.view, signedIn);
  return (
    <YStack testID="LibraryScreen" width="100%" maxWidth={1120} alignSelf="center" paddingHorizontal="$4" paddingTop="$6" paddingBottom={96} gap="$5">
      <PageHead title={__("Library")} />
      <XStack alignItems="center" justifyContent="space-between" gap="$3">
        <H1 size="$8" fontWeight="700">
          {__("Library")}
        </H1>
        <LinkButton href="doc/create" testID="LibraryScreen.NewDocument" icon={FilePlus}>
          {__("New doc")}
        </LinkButton>
      </XStack>
      <ViewSwitch view={view} signedIn={signedIn} />
      {view === "docs" ? <DocsView ready={ready} signedIn={signedIn} /> : view === "shared" ? <SharedView ready={ready} /> : <SavedView ready={ready} signedIn={signedIn} />}
    </YStack>
  );
}
