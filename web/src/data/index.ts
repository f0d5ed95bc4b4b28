// The service data layer: what screens import. The operation documents themselves come from "@/data/operations".
export { Provider } from "./Provider";
export { useApolloIdentityReady,  } from "@/data/client/identityReady";
;
export {
  accessTokenAtom,
  
  
  
  
  
} from "@/data/session/clientSession";
export {
  
  desktopAuthenticatedFetch,
  
  
  
  
} from "@/data/session/desktopAuthClient";
export {
  
  
  currencyAtom,
  
  deviceIdAtom,
  
  
  
  
  
  speechEndpointAtom,
  
} from "@/data/storage/settingsCells";
;
;
;
;
export {  docMutationOptions } from "@/data/entities/docHandler";
;
;
;
;
;
;
export { createBrowserAsset,  readPastedFiles, type Asset } from "@/data/uploads/assets";
export {
  
  
  
  
  
  
  type MediaFileRecord,
  
} from "@/data/uploads/media";
export { openMediaFile,  } from "@/data/uploads/privateMedia";
export { MediaInput, type MediaInputHandle, type MediaInputProps } from "@/data/uploads/MediaInput";
