/** The answer of a mobile operation that has nothing to do on the desktop. */
export const resolveNull = async (..._args: unknown[]): Promise<null> => null;
