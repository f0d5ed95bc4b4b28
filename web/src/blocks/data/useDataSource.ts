"use client";

import { getApolloContext } from "@apollo/client";
import { useContext, useEffect, useMemo, useState } from "react";
import { EMPTY_DATA_SET, type DataSet } from "@/documents/form/dataSet";
import { fetchComponentInteractions } from "./componentInteractions";
import { documentInteractions, fetchRemoteRows, normalizeDataSource, resolveDataSourceRowsSync, type DataSource, type DataSourceInput } from "./dataSource";
import { dataSetOf } from "./rows";
import { getSubmissionScope, resolveSubmissionRows, type InteractionLike } from "./submissions";

const failed = (error: unknown): DataSet => ({
  ...EMPTY_DATA_SET,
  status: "error",
  error: error instanceof Error && error.message !== "" ? error.message : null,
});

/** What a submissions source sees of the document, so that a new or changed record asks the service again. */
function interactionsFingerprint(interactions: readonly InteractionLike[] | null, componentId: string | undefined): string {
  if (!interactions) return "";
  return JSON.stringify(interactions.filter((item) => !componentId || item.componentId === componentId).map((item) => [item.id, item.content]));
}

/**
 * The data set of a source: at once what is known without waiting, then the remote answer or every stored
 * submission. An answer to a request made for an earlier source or document is dropped.
 */
export function useDataSource({ data, source, doc }: DataSourceInput): DataSet {
  const client = useContext(getApolloContext()).client ?? null;
  const sourceKey = JSON.stringify(normalizeDataSource(source, data));
  const normalized = useMemo(() => JSON.parse(sourceKey) as DataSource, [sourceKey]);
  const interactions = normalized.type === "submissions" ? documentInteractions(doc, normalized) : null;
  const immediate = useMemo(() => resolveDataSourceRowsSync({ source: normalized, interactions }), [normalized, interactions]);
  const docId = doc?.id ?? null;
  const fingerprint = interactionsFingerprint(interactions, normalized.type === "submissions" ? normalized.componentId : undefined);
  const requestKey = JSON.stringify([sourceKey, docId, fingerprint]);
  const [answer, setAnswer] = useState<{ key: string; dataSet: DataSet } | null>(null);
  const hasImmediateRows = immediate.rows.length > 0;

  useEffect(() => {
    let current = true;
    const controller = new AbortController();
    const settle = (dataSet: DataSet) => {
      if (current) setAnswer({ key: requestKey, dataSet });
    };
    if (normalized.type === "url" && normalized.url !== "") {
      fetchRemoteRows(normalized.url, normalized.format, controller.signal).then((rows) => settle(dataSetOf(rows)), (error) => settle(failed(error)));
    } else if (normalized.type === "submissions" && normalized.componentId && docId && client) {
      const { componentId } = normalized;
      fetchComponentInteractions(client, { docId, componentId, scope: getSubmissionScope(normalized) }).then(
        (stored) => settle(dataSetOf(resolveSubmissionRows(stored, normalized))),
        (error) => {
          if (!hasImmediateRows) settle(failed(error));
        },
      );
    }
    return () => {
      current = false;
      controller.abort();
    };
  }, [requestKey, normalized, docId, client, hasImmediateRows]);

  return answer?.key === requestKey ? answer.dataSet : immediate;
}
