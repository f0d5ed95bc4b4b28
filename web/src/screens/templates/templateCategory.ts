import { __ } from "@/i18n/localisation";
import { DESKTOP_ROUTE_SEGMENT } from "@/routing/desktopRoute";
import { docCategory, type DocCategory, type DocCategoryKey } from "@/screens/catalogue/docCategories";
import { collectionSubjects, SAMPLE_CATALOGUE_LANGUAGE, sampleCollection, type SampleCollection } from "./sampleCatalogue";

export interface TemplateCategoryParams {
  category?: string | string[];
  subCategory?: string | string[];
  search?: string | string[];
  subject?: string | string[];
}

export interface TemplateCategoryView {
  collection?: SampleCollection;
  category?: DocCategory;
  subCategory?: { key: string; name: string };
  /** Only a collection has subjects: the categories its templates cover. */
  subjects: DocCategoryKey[];
  subject?: DocCategoryKey;
  search?: string;
  title: string;
  description: string;
  /** The template query; none when neither a category nor a collection was found. */
  variables: Record<string, unknown> | null;
}

const single = (value: string | string[] | undefined): string | undefined => {
  const text = Array.isArray(value) ? value[0] : value;
  return text && text !== DESKTOP_ROUTE_SEGMENT ? text : undefined;
};

/** What the template category screen shows for its route: a collection or a category, its subjects and its query. */
export function resolveTemplateCategory(params: TemplateCategoryParams): TemplateCategoryView {
  const key = single(params.category);
  const collection = sampleCollection(key);
  const category = docCategory(key) ?? docCategory(collection?.category);
  const subCategory = category?.subCategories.find((sub) => sub.key === single(params.subCategory));
  const subjects = collection ? collectionSubjects(collection.slug) : [];
  const wanted = single(params.subject);
  const subject = subjects.find((candidate) => candidate === wanted);
  const search = single(params.search)?.trim() || undefined;

  const title = collection?.title ?? (subCategory ? __("%s templates", subCategory.name) : category ? __("%s templates", category.name) : __("Templates"));
  const description = collection?.description ?? category?.description ?? __("Browse reusable templates for this category.");

  const queryCategory = subject ? [subject] : !collection && category ? [category.key] : undefined;
  const variables =
    collection || category
      ? {
          ...(collection ? { collection: collection.slug } : {}),
          ...(queryCategory ? { category: queryCategory } : {}),
          ...(subCategory ? { subCategory: [subCategory.key] } : {}),
          ...(search ? { search } : {}),
          template: true,
          source: "WEB",
          language: [SAMPLE_CATALOGUE_LANGUAGE],
        }
      : null;
  return { collection, category, subCategory, subjects, subject, search, title, description, variables };
}
