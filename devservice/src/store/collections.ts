// The template collections: one per category and five general ones. Docs name theirs in `collections`.
export interface Collection {
  slug: string;
  title: string;
  description: string;
  category: string | null;
}

const CATEGORY_TITLES: [string, string][] = [
  ['FORM', 'Forms'], ['HEALTH', 'Health'], ['RECIPE', 'Recipes'], ['DIY', 'DIY Projects'], ['TRAVEL_GUIDE', 'Travel Guides'],
  ['MATH', 'Math'], ['LANGUAGE', 'Language'], ['MUSIC', 'Music'], ['ART', 'Art'], ['BIOLOGY', 'Biology'], ['PHYSICS', 'Physics'],
  ['CHEMISTRY', 'Chemistry'], ['HISTORY', 'History'], ['GEOGRAPHY', 'Geography'], ['BUSINESS', 'Business'],
  ['TECHNOLOGY', 'Technology'], ['FINANCE', 'Finance'], ['LAW', 'Law'], ['SOCIAL_STUDIES', 'Social Studies'],
];

export const COLLECTIONS: readonly Collection[] = [
  ...CATEGORY_TITLES.map(([category, title]) => ({
    slug: category.toLowerCase().replace(/_/g, '-'),
    title,
    description: `Interactive ${title.toLowerCase()} templates to start from.`,
    category,
  })),
  { slug: 'lesson-plans', title: 'Lesson plans', description: 'Lessons with practice built in.', category: null },
  { slug: 'guides', title: 'Guides', description: 'Step-by-step guides people come back to.', category: null },
  { slug: 'assessments', title: 'Assessments', description: 'Quizzes and checks with instant feedback.', category: null },
  { slug: 'calculators', title: 'Calculators', description: 'Inputs in, answers out.', category: null },
  { slug: 'paid-resources', title: 'Paid resources', description: 'Resources readers can buy.', category: null },
];
