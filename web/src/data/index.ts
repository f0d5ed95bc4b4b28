// The service data layer: what screens import. The operation documents themselves come from "./operations".
export { Provider } from "./Provider";
export { useApolloIdentityReady, ApolloIdentityReadyProvider } from "./client/identityReady";
export type { ServiceClient } from "./client/serviceClient";
export {
  accessTokenAtom,
  createClientSession,
  getTokenSubject,
  loadableAccessTokenAtom,
  type ClientSession,
  type DesktopSessionStatus,
} from "./session/clientSession";
export {
  beginDesktopAuth,
  desktopAuthenticatedFetch,
  getDesktopSessionStatus,
  logoutDesktopSession,
  refreshDesktopSession,
  type DesktopAuthSession,
} from "./session/desktopAuthClient";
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
} from "./storage/settingsCells";
export { createLoadableAtom, type Loadable } from "./storage/loadable";
export { evictEntity, getRootEntityId, recoverEntities, updateEntityConnection } from "./entities/cacheHelpers";
export { entityMutationOptions, notifyEntity, type EntityNotification } from "./entities/entityChanges";
export type { EntityChange, EntityHandler, EntityRecord, MutationType } from "./entities/types";
export { docHandler, docMutationOptions } from "./entities/docHandler";
export { shareHandler, shareMutationOptions } from "./entities/shareHandler";
export { interactionHandler, interactionMutationOptions } from "./entities/interactionHandler";
export { pageHandler } from "./entities/pageHandler";
export { default as upload, getUploadedFileUrl, type PrivateTarget, type UploadOptions } from "./uploads/upload";
export { createBrowserAsset, getAssetName, getClipboardFiles, type Asset } from "./uploads/assets";
export {
  getMediaComponentKind,
  getMediaComponentProps,
  inferMediaKind,
  isEditorUploadMimeType,
  isMediaComponentName,
  usesMarkdownImageSyntax,
  type MediaFileRecord,
  type MediaKind,
} from "./uploads/media";
export { openPrivateMedia } from "./uploads/privateMedia";
export { MediaInput, type MediaInputHandle, type MediaInputProps } from "./uploads/MediaInput";
