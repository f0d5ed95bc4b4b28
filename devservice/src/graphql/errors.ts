// The service's failure texts. The first three are known to the client by their text.
export const NODE_NOT_FOUND = 'Node not found';
export const NOT_AUTHORIZED = 'Not authorized';
export const NOT_ALLOWED = 'Not allowed';
export const UPLOAD_NOT_FOUND = 'Upload not found';

/** A failure meant for the client: its message is sent as the GraphQL error's message. */
export class ServiceError extends Error {}

export function fail(message: string): never {
  throw new ServiceError(message);
}
