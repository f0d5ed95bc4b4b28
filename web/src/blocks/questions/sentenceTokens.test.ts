import { describe, expect, it } from "vitest";
import { checkSentence, placeWord, sentenceSlots, sentenceWords, shuffled, tokenizeSentence, tokensOf } from "./sentenceTokens";

const texts = (text: string) => tokenizeSentence(text).map((token) => token.text);

describe("sentence words", () => {
  it.each([
    ["I like green tea.", ["I", "like", "green", "tea", "."]],
    ["Wait... what?!", ["Wait", "...", "what", "?!"]],
    ["The area is $\\pi r^2$ here", ["The", "area", "is", "$\\pi r^2$", "here"]],
    ["Say (hola amigo)[es] now", ["Say", "(hola)[es]", "(amigo)[es]", "now"]],
    ["a **very big** dog", ["a", "**very**", "**big**", "dog"]],
    ["an *odd* one", ["an", "*odd*", "one"]],
    ["don't stop", ["don't", "stop"]],
  ])("%j splits into %j", (text, tokens) => {
    expect(texts(text)).toEqual(tokens);
  });

  it("keeps the language of tagged words and the plain word for comparing", () => {
    expect(tokenizeSentence("(buenos días)[es-ES]")).toEqual([
      { text: "(buenos)[es-ES]", word: "buenos", language: "es-ES" },
      { text: "(días)[es-ES]", word: "días", language: "es-ES" },
    ]);
    expect(tokenizeSentence("**big**")[0]).toMatchObject({ word: "big", language: null });
  });

  it("reads a list of texts and a single text alike", () => {
    expect(tokensOf(["I am", "here."]).map((token) => token.text)).toEqual(["I", "am", "here", "."]);
    expect(tokensOf(7)).toEqual([]);
  });
});

describe("a built sentence", () => {
  it.each([
    [["I", "like", "tea", "."], "I like tea.", "CORRECT"],
    [["i", "LIKE", "tea", "."], "I like tea.", "CORRECT"],
    [["**very**", "big"], ["very", "big"], "CORRECT"],
    [["(hola)[es]", "amigo"], "hola amigo", "CORRECT"],
    [["like", "I", "tea", "."], "I like tea.", "WRONG"],
    [["I", "like", "tea"], "I like tea.", "WRONG"],
  ])("%j against %j is %s", (words, answer, status) => {
    expect(checkSentence(words, answer)).toBe(status);
  });
});

describe("sentence slots", () => {
  const slotsFor = (items: string, answer: string) => sentenceSlots(tokenizeSentence(items), tokenizeSentence(answer));

  it("are not needed when the source offers every answer word", () => {
    expect(slotsFor("tea like I .", "I like tea.")).toBeNull();
  });

  it("fix the answer words the source does not offer, counting repeated words", () => {
    expect(slotsFor("the cat", "the cat sat on the mat")).toEqual([
      { fixed: false },
      { fixed: false },
      { fixed: true, text: "sat" },
      { fixed: true, text: "on" },
      { fixed: true, text: "the" },
      { fixed: true, text: "mat" },
    ]);
  });

  it("put the placed words in the blanks around the fixed ones", () => {
    const slots = slotsFor("cat the", "the cat sat");
    expect(sentenceWords(["the"], slots)).toEqual(["the", "sat"]);
    expect(sentenceWords(["the", "cat"], slots)).toEqual(["the", "cat", "sat"]);
    expect(sentenceWords(["b", "a"], null)).toEqual(["b", "a"]);
  });

  it("replace the last filled blank when a word is added beyond them", () => {
    expect(placeWord([1, 2], 3, 2)).toEqual([1, 3]);
    expect(placeWord([1], 3, 2)).toEqual([1, 3]);
    expect(placeWord([1, 2], 3, null)).toEqual([1, 2, 3]);
  });
});

describe("shuffling", () => {
  it("keeps every item once", () => {
    const items = [1, 2, 3, 4, 5, 6];
    expect([...shuffled(items)].sort()).toEqual(items);
  });

  it("draws each position from the random source", () => {
    // Always the first remaining place: the last item comes first, and so on round.
    expect(shuffled(["a", "b", "c"], () => 0)).toEqual(["b", "c", "a"]);
  });
});
