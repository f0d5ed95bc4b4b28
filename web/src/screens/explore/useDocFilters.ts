"use client";

import { useCallback, useMemo } from "react";
import { useLocalSearchParams } from "@/routing/params";
import { useRouter } from "@/routing/useRouter";
import { docListVariables, filterRouteParams, mergeFilterChange, readDocFilters, type FilterChange } from "./exploreFilters";

/** The route's document filters, the query variables they make, and the change that writes them back. */
export function useDocFilters() {
  const params = useLocalSearchParams();
  const router = useRouter();
  const filters = useMemo(() => readDocFilters(params), [params]);
  const variables = useMemo(() => docListVariables(filters), [filters]);
  const onChangeQuery = useCallback((change: FilterChange) => router.setParams(filterRouteParams(mergeFilterChange(filters, change))), [router, filters]);
  return { filters, variables, onChangeQuery };
}
