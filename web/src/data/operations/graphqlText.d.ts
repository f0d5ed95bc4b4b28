// The bundler and the test runner hand a .graphql file over as its text (see next.config.ts and vitest.config.mts).
declare module "*.graphql" {
  const text: string;
  export default text;
}
