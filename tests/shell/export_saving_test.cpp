/*
 * Checks the saving of an export from the proposed name to the file on disk. The steps run in a
 * fixed order: the name is validated, the dialog asks for a place, the content is decoded and the
 * file is written with the extension of the proposed name. The fixture replaces the dialog with a
 * function that records its options and gives a prepared answer, so a test can tell whether it was
 * shown at all. The helpers for names, paths, folders and decoding are also tested on their own.
 */
#include "shell/export_saving.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/result_matchers.hpp"
#include "support/temp_dir.hpp"

namespace velkora::shell {
namespace {

namespace fs = std::filesystem;

TEST(ValidateExportFilename, AcceptsOnlyABareNameWithAnAllowedExtension) {
  // Only the text after the last dot is the extension: "v1.2.md" passes, and "..md" is the stem
  // "." with the extension "md".
  for (const char* good : {"Quarterly report.md", "a.html", "x.pdf", "v1.2.md", "..md", "Haircut.ics"}) {
    EXPECT_THAT(validate_export_filename(good, EXPORT_EXTENSIONS), IsOk()) << good;
  }
  // The extension is compared with its case here, so "report.MD" fails. ".md" fails because
  // nothing stands before the dot.
  for (const char* bad : {"docs/report.md", "report.MD", ".md", "report", "report.txt", "report.", "", ".",
                          "..", "/abs.md", "dir/", "x.md/", "../x.md"}) {
    const Status status = validate_export_filename(bad, EXPORT_EXTENSIONS);
    ASSERT_THAT(status, IsErrorWith("Invalid export filename")) << bad;
  }
  // The explicit length of 6 carries the NUL into the view; without it the name would end after
  // "a".
  EXPECT_FALSE(validate_export_filename(std::string_view("a\0b.md", 6), EXPORT_EXTENSIONS).ok());
}

TEST(ExportPathWithExtension, KeepsAMatchingExtensionElseReplacesOrAppends) {
  struct Case {
    const char* chosen;
    const char* extension;
    const char* written;
  };
  // Unlike the proposed name, a chosen path may differ in case, so "summary.PDF" stays. Only the
  // last extension is replaced, which turns "archive.tar.gz" into "archive.tar.md". The leading
  // dot of ".bashrc" starts no extension, so ".md" is appended.
  for (const Case& c :
       {Case{"/home/u/Desktop/Quarterly report", "md", "/home/u/Desktop/Quarterly report.md"},
        Case{"/d/summary.PDF", "pdf", "/d/summary.PDF"}, Case{"/d/summary.txt", "html", "/d/summary.html"},
        Case{"/d/notes.txt", "md", "/d/notes.md"}, Case{"/d/notes", "md", "/d/notes.md"},
        Case{"/d/archive.tar.gz", "md", "/d/archive.tar.md"}, Case{"/d/.bashrc", "md", "/d/.bashrc.md"}}) {
    EXPECT_EQ(export_path_with_extension(c.chosen, c.extension), fs::path(c.written)) << c.chosen;
  }
}

TEST(DecodeExportContent, DecodesUtf8AndStrictBase64) {
  EXPECT_EQ(decode_export_content("", "utf8").value(), std::vector<std::uint8_t>{});
  EXPECT_EQ(decode_export_content("é", "utf8").value(), (std::vector<std::uint8_t>{0xc3, 0xa9}));
  // T, W and E stand for 19, 22 and 4, or 010011 010110 000100 in bits. The first sixteen bits are
  // 'M' and 'a', and the two left over are zero.
  EXPECT_EQ(decode_export_content("TWE=", "base64").value(), (std::vector<std::uint8_t>{'M', 'a'}));
  EXPECT_EQ(decode_export_content("", "base64").value(), std::vector<std::uint8_t>{});
  // Encoding names must match exactly, including their case.
  for (const char* encoding : {"UTF8", "base-64", "Base64", ""}) {
    const auto result = decode_export_content("TWE=", encoding);
    ASSERT_THAT(result, IsErrorWith("Unsupported export encoding"));
  }
  struct Bad {
    const char* text;
    const char* reason;
  };
  // Base64 wrapped at 76 characters is refused at the line break. The string is a named variable
  // because the table below keeps only a pointer to its text.
  const std::string wrapped = std::string(76, 'A') + "\n" + "AAAA";
  for (const Bad& b :
       {Bad{"TWF=", "Invalid last symbol 70, offset 2."}, Bad{"TWE", "Invalid input length."},
        Bad{"TWE==", "Invalid input length."}, Bad{"TW E=", "Invalid symbol 32, offset 2."},
        Bad{"TW-_", "Invalid symbol 45, offset 2."}, Bad{"TWE=\n", "Invalid symbol 10, offset 4."},
        Bad{"T===", "Invalid padding"}, Bad{wrapped.c_str(), "Invalid symbol 10, offset 76."}}) {
    const auto result = decode_export_content(b.text, "base64");
    ASSERT_FALSE(result.ok()) << b.text;
    EXPECT_EQ(result.error(), std::string("Invalid base64 export content: ") + b.reason) << b.text;
  }
}

class SaveDesktopExportTest : public ::testing::Test {
 protected:
  // A dialog that records what it was asked and answers with `chosen`.
  SaveDialog dialog_answering(std::optional<platform::ChosenLocation> chosen) {
    // The function writes to the fixture through this and must not outlive it.
    return [this, chosen](const platform::SaveDialogOptions& options) {
      asked_ = options;
      return chosen;
    };
  }
  platform::ChosenLocation location(const std::string& name) const {
    const std::string path = (dir_ / name).string();
    return {path, "file://" + path};
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Declared before dir_, which refers to a path inside it; members are initialised in the order
  // of declaration.
  testing::TempDir temp_;
  const fs::path& dir_ = temp_.path();
  // Stays empty until the dialog is called, which is how tests prove that it was not shown.
  std::optional<platform::SaveDialogOptions> asked_;
};

TEST_F(SaveDesktopExportTest, ProposesTheNameWithOneFilterAndWritesWithTheExtension) {
  // The dialog answers without an extension, so the ".md" in the result was added after the
  // choice.
  const auto saved = save_desktop_export("# Hello", "utf8", "Quarterly report.md",
                                         dialog_answering(location("Quarterly report")));
  ASSERT_THAT(saved, IsOk());
  EXPECT_EQ(saved.value(), (dir_ / "Quarterly report.md").string());
  ASSERT_TRUE(asked_.has_value());
  EXPECT_EQ(asked_->suggested_name, "Quarterly report.md");
  ASSERT_EQ(asked_->filters.size(), 1u);
  EXPECT_EQ(asked_->filters[0].name, "Markdown");
  EXPECT_EQ(asked_->filters[0].extensions, std::vector<std::string>{"md"});
  EXPECT_EQ(asked_->folder, export_start_folder());
  EXPECT_EQ(read("Quarterly report.md"), "# Hello");
}

TEST(ExportDialogTest, NamesTheFilterForTheFormat) {
  for (const auto& [extension, name] : {std::pair{"md", "Markdown"}, std::pair{"html", "HTML"},
                                        std::pair{"pdf", "PDF"}, std::pair{"ics", "Calendar"}}) {
    EXPECT_EQ(export_filter_name(extension), name) << extension;
  }
}

TEST(ExportDialogTest, OpensInTheFirstUserFolderThatExistsElseHome) {
  testing::TempDir temp;
  const fs::path documents = temp.path() / "Documents";
  const fs::path downloads = temp.path() / "Downloads";
  fs::create_directory(downloads);
  const std::optional<fs::path> none;
  // Takes the two candidates in order of preference, with the temporary folder standing in for
  // home.
  const auto folder = [&](std::optional<fs::path> first, std::optional<fs::path> second) {
    const std::array folders{std::move(first), std::move(second)};
    return choose_export_folder(folders, temp.path());
  };
  // Documents is only a name at this point, so Downloads wins; once Documents exists it takes
  // precedence.
  EXPECT_EQ(folder(documents, downloads), downloads);
  fs::create_directory(documents);
  EXPECT_EQ(folder(documents, downloads), documents);
  EXPECT_EQ(folder(none, none), temp.path());
  // A configured folder that does not exist is treated like one that is not configured.
  EXPECT_EQ(folder(temp.path() / "missing", none), temp.path());
  // Never the program's working folder, wherever it was started.
  EXPECT_NE(export_start_folder(), fs::current_path());
  EXPECT_TRUE(fs::is_directory(export_start_folder()));
}

TEST_F(SaveDesktopExportTest, ReplacesAnExistingFileAndDecodesBase64) {
  // The old text has 28 characters and the new one 11, so a write that did not truncate would
  // leave a visible tail. The chosen "summary.txt" becomes "summary.html" and so meets this file.
  std::ofstream(dir_ / "summary.html") << "old contents that are longer";
  const auto saved = save_desktop_export("PGgxPkhpPC9oMT4=", "base64", "summary.html",
                                         dialog_answering(location("summary.txt")));
  ASSERT_THAT(saved, IsOk());
  EXPECT_EQ(read("summary.html"), "<h1>Hi</h1>");
}

TEST_F(SaveDesktopExportTest, CancelAnswersNothingAndBadNamesNeverShowTheDialog) {
  const auto cancelled = save_desktop_export("x", "utf8", "a.md", dialog_answering(std::nullopt));
  ASSERT_THAT(cancelled, IsOk());
  // Cancelling is a success without a path, not an error.
  EXPECT_FALSE(cancelled->has_value());

  // The cancelled call has recorded its options, which would spoil the last check of this test.
  asked_.reset();
  const auto bad = save_desktop_export("x", "utf8", "report.txt", dialog_answering(location("a.md")));
  ASSERT_THAT(bad, IsErrorWith("Invalid export filename"));
  EXPECT_FALSE(asked_.has_value());
}

TEST_F(SaveDesktopExportTest, EncodingIsCheckedAfterTheDialogAndNothingIsWritten) {
  const auto saved = save_desktop_export("x", "UTF8", "a.md", dialog_answering(location("a.md")));
  ASSERT_THAT(saved, IsErrorWith("Unsupported export encoding"));
  // The dialog was shown although the encoding is wrong, so the encoding is looked at only after a
  // place has been chosen.
  EXPECT_TRUE(asked_.has_value());
  EXPECT_FALSE(fs::exists(dir_ / "a.md"));
}

TEST_F(SaveDesktopExportTest, ReportsNonFileLocationsAndWriteFailures) {
  const auto remote = save_desktop_export(
      "x", "utf8", "a.md", dialog_answering(platform::ChosenLocation{std::nullopt, "sftp://h/a.md"}));
  ASSERT_FALSE(remote.ok());
  // Searching backwards from position 0 makes this a prefix test; the rest of the message is left
  // open.
  EXPECT_EQ(remote.error().rfind("Invalid export path: ", 0), 0u);

  const auto unwritable =
      save_desktop_export("x", "utf8", "a.md", dialog_answering(location("missing/a.md")));
  // The folder "missing" is not created on the way, so opening the file fails with ENOENT, which
  // is error 2.
  ASSERT_THAT(unwritable, IsErrorWith("Failed to save export: No such file or directory (os error 2)"));
}

}  // namespace
}  // namespace velkora::shell
