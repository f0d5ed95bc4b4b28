// The service data layer: what screens import. The operation documents themselves come from "@/data/operations".
export { Provider } from "./Provider";
export { useApolloIdentityReady, ApolloIdentityReadyProvider } from "@/data/client/identityReady";
export type { ServiceClient } from "@/data/client/serviceClient";
export {
  accessTokenAtom,
  createClientSession,
  getTokenSubject,
  loadableAccessTokenAtom,
  type ClientSession,
  type DesktopSessionStatus,
} from "@/data/session/clientSession";
export {
  beginDesktopAuth,
  desktopAuthenticatedFetch,
  getDesktopSessionStatus,
  logoutDesktopSession,
  refreshDesktopSession,
  type DesktopAuthSession,
} from "@/data/session/desktopAuthClient";
export {
  apiEndpointAtom,
  authEndpointAtom,
  currencyAtom,
  currentOrganizationAtom,
  deviceIdAtom,
  docLayoutAtom,
  environmentAtom,
  loadableAuthEndpointAtom,
  loadableDeviceIdAtom,
  singleKeyShortcutsEnabledAtom,
  speechEndpointAtom,
  type DocLayout,
} from "@/data/storage/settingsCells";
export { createLoadableAtom, type Loadable } from "@/data/storage/loadable";
export { evictEntity, getRootEntityId, recoverEntities, updateEntityConnection } from "@/data/entities/cacheHelpers";
export { entityMutationOptions, notifyEntity, type EntityNotification } from "@/data/entities/entityChanges";
export type { EntityChange, EntityHandler, EntityRecord, MutationType } from "@/data/entities/types";
export { docHandler, docMutationOptions } from "@/data/entities/docHandler";
export { shareHandler, shareMutationOptions } from "@/data/entities/shareHandler";
export { interactionHandler, interactionMutationOptions } from "@/data/entities/interactionHandler";
export { pageHandler } from "@/data/entities/pageHandler";
export { saveHandler, saveMutationOptions } from "@/data/entities/saveHandler";
export {
  projectHandler,
  projectMutationOptions,
  sourceHandler,
  sourceMutationOptions,
  userHandler,
  userMutationOptions,
} from "@/data/entities/projectHandlers";
export { default as upload, getUploadedFileUrl, type PrivateTarget, type UploadOptions } from "@/data/uploads/upload";
export { createBrowserAsset, getAssetName, readPastedFiles, type Asset } from "@/data/uploads/assets";
export {
  getMediaComponentKind,
  getMediaComponentProps,
  inferMediaKind,
  isEditorUploadMimeType,
  isMediaComponentName,
  usesMarkdownImageSyntax,
  type MediaFileRecord,
  type MediaKind,
} from "@/data/uploads/media";
export { openMediaFile, openPrivateMedia } from "@/data/uploads/privateMedia";
export { MediaInput, type MediaInputHandle, type MediaInputProps } from "@/data/uploads/MediaInput";
