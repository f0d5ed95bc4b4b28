// The sample template catalogue that ships with the program. Its people and templates are made up for it; the
// screens read its language, its collections and which categories each collection's templates cover.
import { CATEGORY_KEYS, docCategory, type DocCategoryKey } from "@/screens/catalogue/docCategories";

export const SAMPLE_CATALOGUE_LANGUAGE = "EN";

export interface SampleCreator {
  username: string;
  name: string;
  description: string;
  locale: string;
}

export interface SampleCollection {
  slug: string;
  title: string;
  description: string;
  category?: DocCategoryKey;
}

export interface SampleTemplate {
  key: string;
  slug: string;
  name: string;
  summary: string;
  category: DocCategoryKey;
  subCategory: string;
  ownerUsername: string;
  collections: string[];
  position: number;
  kind: "lesson" | "resource";
  minutes: number;
  featured: boolean;
}

const creator = (username: string, name: string, description: string, locale = "en"): SampleCreator => ({ username, name, description, locale });

export const SAMPLE_CREATORS: readonly SampleCreator[] = [
  creator("mira-okafor", "Mira Okafor", "Teaches maths with puzzles and patience."),
  creator("tomas-lindqvist", "Tomas Lindqvist", "Trail runner and coach; plans you can keep."),
  creator("priya-raman", "Priya Raman", "Home cook writing recipes for busy weeks."),
  creator("jonah-beck", "Jonah Beck", "Builds furniture, fixes bikes, writes it down."),
  creator("lucia-ferraz", "Lucia Ferraz", "Travels slowly and keeps good notes.", "pt"),
  creator("kenji-watanabe", "Kenji Watanabe", "Language drills that fit a coffee break.", "ja"),
  creator("amara-diallo", "Amara Diallo", "Science teacher who loves a good experiment.", "fr"),
  creator("felix-novak", "Felix Novak", "Small-business adviser and spreadsheet fan."),
  creator("sofia-marchetti", "Sofia Marchetti", "Illustrator and music teacher.", "it"),
  creator("owen-callaghan", "Owen Callaghan", "History buff and civics volunteer."),
];

const categoryCollection = (key: DocCategoryKey): SampleCollection => {
  const category = docCategory(key)!;
  return { slug: key.toLowerCase().replace(/_/g, "-"), title: category.name, description: category.description, category: key };
};

export const SAMPLE_COLLECTIONS: readonly SampleCollection[] = [
  ...CATEGORY_KEYS.map(categoryCollection),
  { slug: "lesson-plans", title: "Lesson plans", description: "Ready-to-teach lessons with practice built in." },
  { slug: "guides", title: "Guides", description: "Step-by-step guides people come back to." },
  { slug: "assessments", title: "Assessments", description: "Quizzes and checks with instant feedback." },
  { slug: "calculators", title: "Calculators", description: "Put numbers in, get answers out." },
  { slug: "paid-resources", title: "Paid resources", description: "Premium resources from our creators." },
];

type Row = [slug: string, name: string, summary: string, category: DocCategoryKey, subCategory: string, owner: string, kind: "L" | "R", minutes: number, featured: 0 | 1, extra?: string[]];

// Each template is in its category's collection first; `extra` names further ones.
const ROWS: Row[] = [
  ["job-application", "Job Application", "Collect applications with the details you need.", "FORM", "JOB_APPLICATION", "felix-novak", "R", 10, 1],
  ["event-registration", "Event Registration", "Sign people up and confirm their places.", "FORM", "EVENT_REGISTRATION", "felix-novak", "R", 5, 0],
  ["workshop-feedback", "Workshop Feedback", "Ask what worked and what to change.", "FORM", "FEEDBACK", "sofia-marchetti", "R", 5, 0, ["assessments"]],
  ["contact-card", "Contact Card", "A short form for names, emails and phones.", "FORM", "CONTACT_INFORMATION", "felix-novak", "R", 3, 0],
  ["volunteer-signup", "Volunteer Sign-up", "Match volunteers with shifts.", "FORM", "OTHER_FORM", "owen-callaghan", "R", 5, 0],
  ["client-intake", "Client Intake", "Learn about a client before the first call.", "FORM", "CONTACT_INFORMATION", "felix-novak", "R", 8, 0, ["paid-resources"]],
  ["couch-to-5k", "Couch to 5K", "Nine weeks from the sofa to a 5K run.", "HEALTH", "FITNESS", "tomas-lindqvist", "R", 30, 1, ["guides"]],
  ["strength-basics", "Strength Basics", "Three full-body sessions a week.", "HEALTH", "FITNESS", "tomas-lindqvist", "R", 45, 0],
  ["five-a-side-drills", "Five-a-side Drills", "Warm-ups and drills for small teams.", "HEALTH", "SPORTS", "tomas-lindqvist", "R", 40, 0],
  ["sleep-diary", "Sleep Diary", "Track a fortnight of sleep and spot patterns.", "HEALTH", "WELLNESS", "amara-diallo", "R", 5, 0],
  ["sunrise-yoga", "Sunrise Yoga", "A gentle twenty-minute morning flow.", "HEALTH", "YOGA", "tomas-lindqvist", "R", 20, 0],
  ["desk-stretches", "Desk Stretches", "Five stretches between meetings.", "HEALTH", "OTHER_HEALTH", "tomas-lindqvist", "R", 10, 0],
  ["overnight-oats", "Overnight Oats", "Five jars, five breakfasts.", "RECIPE", "BREAKFAST", "priya-raman", "R", 10, 1],
  ["one-pan-dinners", "One-pan Dinners", "A week of dinners with one pan to wash.", "RECIPE", "MEAL", "priya-raman", "R", 30, 0, ["guides"]],
  ["lemon-drizzle", "Lemon Drizzle Cake", "A cook-along bake with timers.", "RECIPE", "DESSERT", "priya-raman", "R", 60, 0],
  ["lunchbox-snacks", "Lunchbox Snacks", "Quick snacks that travel well.", "RECIPE", "SNACK", "priya-raman", "R", 15, 0],
  ["cold-brew", "Cold Brew Coffee", "Steep, strain and serve.", "RECIPE", "DRINK", "priya-raman", "R", 10, 0],
  ["meal-planner", "Weekly Meal Planner", "Plan meals and build the shopping list.", "RECIPE", "OTHER_RECIPE", "priya-raman", "R", 15, 0, ["calculators"]],
  ["raised-beds", "Raised Garden Beds", "Build and plant a raised bed.", "DIY", "GARDENING", "jonah-beck", "R", 120, 0, ["guides"]],
  ["paint-a-room", "Paint a Room", "Prep, cut in and roll like a pro.", "DIY", "HOME_IMPROVEMENT", "jonah-beck", "R", 240, 0],
  ["paper-lanterns", "Paper Lanterns", "A craft afternoon for all ages.", "DIY", "CRAFT", "sofia-marchetti", "R", 60, 0],
  ["bike-tune-up", "Bike Tune-up", "Brakes, gears and chain in an hour.", "DIY", "OTHER_DIY", "jonah-beck", "R", 60, 0],
  ["porto-weekend", "A Weekend in Porto", "Two days of river views and tiles.", "TRAVEL_GUIDE", "CITY_GUIDE", "lucia-ferraz", "R", 15, 1],
  ["coast-road-trip", "Coast Road Trip", "Seven days along the Atlantic coast.", "TRAVEL_GUIDE", "ROAD_TRIP", "lucia-ferraz", "R", 20, 0],
  ["alpine-hut-hike", "Alpine Hut Hike", "Plan a three-hut trek.", "TRAVEL_GUIDE", "NATURE", "tomas-lindqvist", "R", 20, 0],
  ["packing-list", "Packing List", "Tick off everything before you leave.", "TRAVEL_GUIDE", "OTHER_TRAVEL", "lucia-ferraz", "R", 10, 0, ["guides"]],
  ["travel-budget", "Travel Budget", "Keep a trip's spending in one place.", "TRAVEL_GUIDE", "OTHER_TRAVEL", "lucia-ferraz", "R", 10, 0, ["calculators"]],
  ["linear-equations", "Linear Equations", "Solve for x, step by step.", "MATH", "ALGEBRA", "mira-okafor", "L", 40, 1, ["lesson-plans"]],
  ["derivatives-intro", "Introducing Derivatives", "Slopes, limits and the first rules.", "MATH", "CALCULUS", "mira-okafor", "L", 50, 0, ["lesson-plans"]],
  ["angles-in-triangles", "Angles in Triangles", "Practice with instant feedback.", "MATH", "GEOMETRY", "mira-okafor", "R", 20, 0, ["assessments"]],
  ["mean-median-mode", "Mean, Median, Mode", "Averages with real data.", "MATH", "STATISTICS", "mira-okafor", "L", 25, 0, ["lesson-plans"]],
  ["times-tables", "Times Tables Trainer", "Ten minutes a day to fluency.", "MATH", "ARITHMETIC", "mira-okafor", "R", 10, 0, ["assessments"]],
  ["probability-dice", "Probability with Dice", "Roll, count and predict.", "MATH", "PROBABILITY", "mira-okafor", "L", 35, 0, ["lesson-plans"]],
  ["english-phrasal-verbs", "Phrasal Verbs", "Fifty verbs in everyday sentences.", "LANGUAGE", "ENGLISH", "kenji-watanabe", "R", 15, 0],
  ["french-cafe", "French at the Café", "Order, pay and chat in French.", "LANGUAGE", "FRENCH", "kenji-watanabe", "L", 30, 0, ["lesson-plans"]],
  ["spanish-present", "Spanish Present Tense", "Regular verbs, drilled daily.", "LANGUAGE", "SPANISH", "kenji-watanabe", "R", 15, 1],
  ["japanese-kana", "Japanese Kana", "Hiragana in two weeks.", "LANGUAGE", "JAPANESE", "kenji-watanabe", "R", 20, 0, ["assessments"]],
  ["german-cases", "German Cases", "Nominative to genitive with examples.", "LANGUAGE", "GERMAN", "kenji-watanabe", "R", 25, 0],
  ["portuguese-travel", "Portuguese for Travellers", "The phrases you will use first.", "LANGUAGE", "PORTUGUESE", "lucia-ferraz", "R", 20, 0],
  ["first-chords", "First Guitar Chords", "Four chords, a hundred songs.", "MUSIC", "GUITAR", "sofia-marchetti", "L", 30, 0, ["lesson-plans"]],
  ["piano-scales", "Piano Scales", "A daily scales routine.", "MUSIC", "PIANO", "sofia-marchetti", "R", 15, 0],
  ["reading-rhythm", "Reading Rhythm", "Notes, rests and counting.", "MUSIC", "MUSIC_THEORY", "sofia-marchetti", "L", 20, 0, ["lesson-plans"]],
  ["sketchbook-warmups", "Sketchbook Warm-ups", "Ten-minute drawing exercises.", "ART", "DRAWING", "sofia-marchetti", "R", 10, 0],
  ["watercolour-washes", "Watercolour Washes", "Flat, graded and wet-in-wet.", "ART", "PAINTING", "sofia-marchetti", "R", 30, 0, ["paid-resources"]],
  ["phone-photography", "Phone Photography", "Light, framing and editing.", "ART", "PHOTOGRAPHY", "lucia-ferraz", "R", 25, 0, ["guides"]],
  ["human-skeleton", "The Human Skeleton", "Label the bones and test yourself.", "BIOLOGY", "ANATOMY", "amara-diallo", "R", 20, 0, ["assessments"]],
  ["punnett-squares", "Punnett Squares", "Predict traits from parents.", "BIOLOGY", "GENETICS", "amara-diallo", "L", 40, 0, ["lesson-plans"]],
  ["pond-survey", "Pond Survey", "Record what lives in a pond.", "BIOLOGY", "ECOLOGY", "amara-diallo", "R", 60, 0],
  ["simple-circuits", "Simple Circuits", "Build a circuit and measure it.", "PHYSICS", "ELECTRICITY", "amara-diallo", "L", 45, 0, ["lesson-plans"]],
  ["forces-and-motion", "Forces and Motion", "Newton's laws with worked problems.", "PHYSICS", "MECHANICS", "amara-diallo", "R", 30, 0, ["math"]],
  ["light-and-lenses", "Light and Lenses", "Ray diagrams you can check.", "PHYSICS", "OPTICS", "amara-diallo", "R", 25, 0],
  ["naming-alkanes", "Naming Alkanes", "Prefixes, chains and practice.", "CHEMISTRY", "ORGANIC", "amara-diallo", "R", 25, 0, ["assessments"]],
  ["periodic-table-quiz", "Periodic Table Quiz", "Symbols, groups and periods.", "CHEMISTRY", "INORGANIC", "amara-diallo", "R", 15, 0, ["assessments"]],
  ["titration-lab", "Titration Lab", "A guided practical with results table.", "CHEMISTRY", "ANALYTICAL", "amara-diallo", "L", 50, 0, ["lesson-plans"]],
  ["ancient-rome", "Ancient Rome Timeline", "From the founding to the fall.", "HISTORY", "ANCIENT_HISTORY", "owen-callaghan", "R", 30, 0],
  ["industrial-revolution", "The Industrial Revolution", "Causes, inventions and effects.", "HISTORY", "MODERN_HISTORY", "owen-callaghan", "L", 45, 0, ["lesson-plans"]],
  ["world-wars-compared", "Two World Wars Compared", "A side-by-side study guide.", "HISTORY", "WORLD_HISTORY", "owen-callaghan", "R", 40, 0],
  ["festivals-of-the-world", "Festivals of the World", "Celebrations and what they mean.", "GEOGRAPHY", "CULTURAL", "lucia-ferraz", "R", 20, 0],
  ["trade-routes", "Trade Routes", "How goods cross the globe.", "GEOGRAPHY", "ECONOMIC", "owen-callaghan", "R", 25, 0],
  ["rivers-and-mountains", "Rivers and Mountains", "Landforms with a map quiz.", "GEOGRAPHY", "PHYSICAL", "owen-callaghan", "R", 20, 0, ["assessments"]],
  ["lean-business-plan", "Lean Business Plan", "One page for the whole idea.", "BUSINESS", "ENTREPRENEURSHIP", "felix-novak", "R", 30, 1, ["paid-resources"]],
  ["weekly-one-on-one", "Weekly One-on-one", "Notes and actions for every check-in.", "BUSINESS", "MANAGEMENT", "felix-novak", "R", 15, 0],
  ["launch-checklist", "Product Launch Checklist", "Everything for launch week.", "BUSINESS", "MARKETING", "felix-novak", "R", 20, 0, ["guides"]],
  ["sales-pipeline", "Sales Pipeline", "Track leads from first call to close.", "BUSINESS", "SALES", "felix-novak", "R", 15, 0],
  ["pricing-calculator", "Pricing Calculator", "Work out a price that covers costs.", "BUSINESS", "OTHER_BUSINESS", "felix-novak", "R", 10, 0, ["calculators"]],
  ["sorting-algorithms", "Sorting Algorithms", "Bubble, merge and quick sort, traced.", "TECHNOLOGY", "ALGORITHMS", "mira-okafor", "R", 40, 0],
  ["python-first-steps", "Python First Steps", "Variables, loops and functions.", "TECHNOLOGY", "PROGRAMMING", "jonah-beck", "L", 60, 0, ["lesson-plans"]],
  ["code-review-checklist", "Code Review Checklist", "What to look for in every review.", "TECHNOLOGY", "SOFTWARE_ENGINEERING", "jonah-beck", "R", 10, 0],
  ["spreadsheet-charts", "Charts from a Table", "Turn a small table into charts.", "TECHNOLOGY", "DATA_SCIENCE", "felix-novak", "R", 20, 0],
  ["household-budget", "Household Budget", "Income, bills and savings each month.", "FINANCE", "PERSONAL_FINANCE", "felix-novak", "R", 20, 1, ["calculators"]],
  ["compound-interest", "Compound Interest", "See savings grow year by year.", "FINANCE", "INVESTING", "mira-okafor", "R", 15, 0, ["calculators", "math"]],
  ["bookkeeping-basics", "Bookkeeping Basics", "Record sales and expenses properly.", "FINANCE", "ACCOUNTING", "felix-novak", "R", 30, 0],
  ["expense-tracker", "Expense Tracker", "Log spending as it happens.", "FINANCE", "OTHER_FINANCE", "felix-novak", "R", 5, 0],
  ["freelance-contract", "Freelance Contract", "A plain-language contract to adapt.", "LAW", "BUSINESS_LAW", "felix-novak", "R", 20, 0, ["paid-resources"]],
  ["know-your-rights", "Know Your Rights", "A study guide to basic rights.", "LAW", "HUMAN_RIGHTS", "owen-callaghan", "R", 25, 0],
  ["tenancy-checklist", "Tenancy Checklist", "What to check before you sign.", "LAW", "OTHER_LAW", "owen-callaghan", "R", 15, 0, ["guides"]],
  ["how-a-bill-becomes-law", "How a Bill Becomes Law", "Follow a bill through parliament.", "SOCIAL_STUDIES", "CIVICS", "owen-callaghan", "R", 30, 0],
  ["supply-and-demand", "Supply and Demand", "Curves, shifts and prices.", "SOCIAL_STUDIES", "ECONOMICS", "felix-novak", "R", 30, 0, ["math"]],
  ["habits-and-memory", "Habits and Memory", "How we learn and why we forget.", "SOCIAL_STUDIES", "PSYCHOLOGY", "amara-diallo", "R", 25, 0],
];

export const SAMPLE_TEMPLATES: readonly SampleTemplate[] = ROWS.map(([slug, name, summary, category, subCategory, ownerUsername, kind, minutes, featured, extra = []], position) => ({
  key: `template-${slug}`,
  slug,
  name,
  summary,
  category,
  subCategory,
  ownerUsername,
  collections: [categoryCollection(category).slug, ...extra],
  position,
  kind: kind === "L" ? "lesson" : "resource",
  minutes,
  featured: featured === 1,
}));

/** The catalogue's collection with this slug. */
export const sampleCollection = (slug: unknown): SampleCollection | undefined => SAMPLE_COLLECTIONS.find((collection) => collection.slug === slug);

/** The distinct categories of a collection's templates, in catalogue order. */
export function collectionSubjects(slug: string): DocCategoryKey[] {
  const subjects: DocCategoryKey[] = [];
  for (const template of SAMPLE_TEMPLATES) {
    if (template.collections.includes(slug) && !subjects.includes(template.category)) subjects.push(template.category);
  }
  return subjects;
}
