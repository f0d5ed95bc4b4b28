// What the render benchmark times, bundled with the web application's own modules: the bare parse of a document
// text by the Markdown and MDX syntax the program reads, and the program's compile and first render of it.
import { renderToString } from "react-dom/server";
import remarkGfm from "remark-gfm";
import remarkMath from "remark-math";
import remarkMdx from "remark-mdx";
import remarkParse from "remark-parse";
import { unified } from "unified";
import { DocumentRenderers } from "@/app/DocumentRenderers";
import { MdxDocument } from "@/documents/runtime/MdxDocument";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";

const bareProcessor = unified().use(remarkParse).use(remarkMdx).use(remarkGfm).use(remarkMath);

/** The syntax tree of the text, and nothing of the program's. */
export function bareCompile(text: string): unknown {
  return bareProcessor.runSync(bareProcessor.parse(text));
}

/** The page markup of the document as the reader first renders it. */
export function compileAndRender(text: string): string {
  return renderToString(
    <NextTamaguiProvider>
      <DocumentRenderers>
        <MdxDocument doc={null}>{text}</MdxDocument>
      </DocumentRenderers>
    </NextTamaguiProvider>,
  );
}
