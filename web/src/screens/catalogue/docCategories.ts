import {
  Atom,
  BookOpen,
  Briefcase,
  Calculator,
  ChefHat,
  Cpu,
  FileText,
  FlaskConical,
  Globe2,
  Hammer,
  HeartPulse,
  Landmark,
  Languages,
  Leaf,
  Map,
  Music,
  Palette,
  PiggyBank,
  Scale,
  Users,
  type LucideIcon,
} from "lucide-react";
import { __ } from "@/i18n/localisation";

/** The categories and their subcategories, in display order. */
export const DOC_CATEGORIES = {
  FORM: ["JOB_APPLICATION", "EVENT_REGISTRATION", "FEEDBACK", "CONTACT_INFORMATION", "OTHER_FORM"],
  HEALTH: ["FITNESS", "SPORTS", "WELLNESS", "YOGA", "OTHER_HEALTH"],
  RECIPE: ["BREAKFAST", "MEAL", "DESSERT", "SNACK", "DRINK", "OTHER_RECIPE"],
  DIY: ["GARDENING", "HOME_IMPROVEMENT", "CRAFT", "OTHER_DIY"],
  TRAVEL_GUIDE: ["CITY_GUIDE", "ROAD_TRIP", "NATURE", "OTHER_TRAVEL"],
  MATH: ["ALGEBRA", "CALCULUS", "GEOMETRY", "STATISTICS", "LOGIC", "ARITHMETIC", "TRIGONOMETRY", "DISCRETE", "NUMBER_THEORY", "COMBINATORICS", "PROBABILITY", "DIFFERENTIAL_EQUATIONS", "OTHER_MATH"],
  LANGUAGE: ["ENGLISH", "FRENCH", "GERMAN", "SPANISH", "PORTUGUESE", "ITALIAN", "RUSSIAN", "MANDARIN", "HINDI", "BENGALI", "JAPANESE", "KOREAN", "ARABIC", "TURKISH", "THAI", "INDONESIAN", "MALAY", "VIETNAMESE", "ESPERANTO", "LATIN", "URDU", "CANTONESE", "PIDGIN", "YUE", "TAMIL", "TELEGU", "PERSIAN", "PUNJABI", "JAVANESE", "OTHER_LANGUAGE"],
  MUSIC: ["GUITAR", "PIANO", "SINGING", "MUSIC_THEORY", "PRODUCTION", "OTHER_MUSIC"],
  ART: ["DESIGN", "DRAWING", "PAINTING", "PHOTOGRAPHY", "SCULPTURE", "OTHER_ART"],
  BIOLOGY: ["ANATOMY", "GENETICS", "MICROBIOLOGY", "ECOLOGY", "OTHER_BIOLOGY"],
  PHYSICS: ["ELECTRICITY", "MECHANICS", "OPTICS", "THERMODYNAMICS", "WAVES", "OTHER_PHYSICS"],
  CHEMISTRY: ["ORGANIC", "INORGANIC", "BIOCHEMISTRY", "ANALYTICAL", "OTHER_CHEMISTRY"],
  HISTORY: ["ANCIENT_HISTORY", "MODERN_HISTORY", "WORLD_HISTORY", "US_HISTORY", "OTHER_HISTORY"],
  GEOGRAPHY: ["CULTURAL", "ECONOMIC", "POLITICAL", "PHYSICAL", "OTHER_GEOGRAPHY"],
  BUSINESS: ["ENTREPRENEURSHIP", "MANAGEMENT", "MARKETING", "SALES", "OTHER_BUSINESS"],
  TECHNOLOGY: ["ALGORITHMS", "DATA_SCIENCE", "DATA_STRUCTURES", "MACHINE_LEARNING", "PROGRAMMING", "SOFTWARE_ENGINEERING", "OTHER_TECHNOLOGY"],
  FINANCE: ["ACCOUNTING", "CRYPTOCURRENCY", "INVESTING", "PERSONAL_FINANCE", "OTHER_FINANCE"],
  LAW: ["BUSINESS_LAW", "CRIMINAL_LAW", "FAMILY_LAW", "HUMAN_RIGHTS", "OTHER_LAW"],
  SOCIAL_STUDIES: ["CIVICS", "ECONOMICS", "PSYCHOLOGY", "SOCIOLOGY", "OTHER_SOCIAL_STUDIES"],
} as const satisfies Record<string, readonly string[]>;

export type DocCategoryKey = keyof typeof DOC_CATEGORIES;

export const CATEGORY_KEYS = Object.keys(DOC_CATEGORIES) as DocCategoryKey[];

interface CategoryText {
  name: () => string;
  description: () => string;
  icon: LucideIcon;
}

const CATEGORY_TEXTS: Record<DocCategoryKey, CategoryText> = {
  FORM: { icon: FileText, name: () => __("Forms"), description: () => __("Browse forms, registrations, and surveys that collect responses and fit naturally inside a guided document.") },
  HEALTH: { icon: HeartPulse, name: () => __("Health"), description: () => __("Browse guided workout plans, wellness routines, and coaching templates people can return to for every session.") },
  RECIPE: { icon: ChefHat, name: () => __("Recipes"), description: () => __("Browse cook-along recipes, meal plans, and cooking guides designed to be used live in the kitchen.") },
  DIY: { icon: Hammer, name: () => __("DIY Projects"), description: () => __("Turn an idea into a finished project with step-by-step guides for home improvements, crafts, and gardening.") },
  TRAVEL_GUIDE: { icon: Map, name: () => __("Travel Guides"), description: () => __("Plan your next trip with itineraries, city guides, packing lists, and travel budgets you can keep together and use on the go.") },
  MATH: { icon: Calculator, name: () => __("Math"), description: () => __("Browse interactive worksheets and practice guides that turn studying into active problem-solving.") },
  LANGUAGE: { icon: Languages, name: () => __("Language"), description: () => __("Browse drills, vocabulary guides, and practice templates built for repeated learning sessions.") },
  MUSIC: { icon: Music, name: () => __("Music"), description: () => __("Make practice part of your routine with music lessons, exercises, and guided sessions.") },
  ART: { icon: Palette, name: () => __("Art"), description: () => __("Explore techniques, plan creative projects, and build your skills with reusable art guides.") },
  BIOLOGY: { icon: Leaf, name: () => __("Biology"), description: () => __("Bring biology to life with interactive study guides, activities, and practice worksheets.") },
  PHYSICS: { icon: Atom, name: () => __("Physics"), description: () => __("Explore how things work with physics lessons, experiments, and problem-solving activities.") },
  CHEMISTRY: { icon: FlaskConical, name: () => __("Chemistry"), description: () => __("Practice chemistry concepts with interactive lessons, experiments, and study guides.") },
  HISTORY: { icon: Landmark, name: () => __("History"), description: () => __("Explore people, events, and ideas through history lessons, timelines, and study activities.") },
  GEOGRAPHY: { icon: Globe2, name: () => __("Geography"), description: () => __("Discover places, landscapes, and cultures with geography guides and learning activities.") },
  BUSINESS: { icon: Briefcase, name: () => __("Business"), description: () => __("Give your next project a head start with business plans, client workflows, and reusable guides for your team.") },
  TECHNOLOGY: { icon: Cpu, name: () => __("Technology"), description: () => __("Learn new tools and technical skills with practical tutorials and step-by-step guides.") },
  FINANCE: { icon: PiggyBank, name: () => __("Finance"), description: () => __("Organize budgets, track expenses, and build useful financial planning habits with interactive templates.") },
  LAW: { icon: Scale, name: () => __("Law"), description: () => __("Browse legal document templates and learning guides. Adapt each template to your situation and local requirements.") },
  SOCIAL_STUDIES: { icon: Users, name: () => __("Social Studies"), description: () => __("Explore society, economics, and culture through interactive lessons and learning activities.") },
};

/** Collections tied to no category show a book. */
export const GENERAL_COLLECTION_ICON: LucideIcon = BookOpen;

export interface DocCategory {
  key: DocCategoryKey;
  name: string;
  description: string;
  icon: LucideIcon;
  subCategories: { key: string; name: string }[];
}

const SUBCATEGORY_NAMES: Record<string, string> = {
  NATURE: "Nature Trips",
  ORGANIC: "Organic Chemistry",
  INORGANIC: "Inorganic Chemistry",
  ANALYTICAL: "Analytical Chemistry",
  US_HISTORY: "US History",
};

/** A subcategory's display name: its key in title case with blanks for underscores, with a few set names. */
export function subCategoryName(key: string): string {
  if (key.startsWith("OTHER_")) return "Other";
  return SUBCATEGORY_NAMES[key] ?? key.split("_").map((word) => word.charAt(0) + word.slice(1).toLowerCase()).join(" ");
}

export const isCategoryKey = (value: unknown): value is DocCategoryKey => typeof value === "string" && Object.hasOwn(DOC_CATEGORIES, value);

/** A category's display entry; unknown keys have none. */
export function docCategory(key: unknown): DocCategory | undefined {
  if (!isCategoryKey(key)) return undefined;
  const text = CATEGORY_TEXTS[key];
  return {
    key,
    name: text.name(),
    description: text.description(),
    icon: text.icon,
    subCategories: DOC_CATEGORIES[key].map((sub) => ({ key: sub, name: __(subCategoryName(sub)) })),
  };
}
