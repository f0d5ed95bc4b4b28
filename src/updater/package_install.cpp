#include "updater/package_install.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <stdlib.h>

#include <cerrno>
#include <memory>
#include <optional>

#include "base/file_write.hpp"
#include "base/os_error.hpp"
#include "os/process.hpp"
#include "updater/previous_release.hpp"

namespace velkora::updater {
namespace {

namespace fs = std::filesystem;

// Run as root with the installed directory, the package file, its signature and the public key (both Base64
// of minisign files) as $1..$4. The user can change the package file until it is copied, so the copy is made
// into a directory only root can write, beside the installed one (same file system), and its signature is
// checked there before it is unpacked. The old directory is moved aside, the new one moved into place, and
// the old one moved back if that last step fails.
constexpr const char* kElevatedReplace = R"sh(set -eu
app=$1
staging=$(mktemp -d "$(dirname -- "$app")/.update-XXXXXX")
trap 'rm -rf -- "$staging"' EXIT
cp -- "$2" "$staging/package.tar.gz"
printf '%s' "$3" | base64 -d >"$staging/package.tar.gz.minisig"
printf '%s' "$4" | base64 -d >"$staging/key.pub"
minisign -V -q -p "$staging/key.pub" -m "$staging/package.tar.gz"
mkdir -- "$staging/new"
tar -xzf "$staging/package.tar.gz" -C "$staging/new" --strip-components=1 --no-same-owner
chmod --reference="$app" -- "$staging/new"
mv -T -- "$app" "$staging/old"
if ! mv -T -- "$staging/new" "$app"; then
  mv -T -- "$staging/old" "$app" || trap - EXIT
  exit 1
fi
)sh";

struct ReadArchiveFree {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteArchiveFree {
  void operator()(archive* a) const { archive_write_free(a); }
};

std::string archive_error(archive* a) {
  const char* text = archive_error_string(a);
  return text != nullptr ? text : "the update package cannot be read";
}

// The entry's path below its top-level directory, and that directory's name; nothing for a path that leaves
// the package's directory.
struct EntryPath {
  std::string top;
  fs::path rest;
};
std::optional<EntryPath> split_entry_path(std::string_view path) {
  if (path.starts_with('/')) return std::nullopt;
  EntryPath split;
  bool first = true;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view piece = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (piece.empty() || piece == ".") continue;
    if (piece == "..") return std::nullopt;
    if (first) {
      split.top = std::string(piece);
      first = false;
    } else {
      split.rest /= std::string(piece);
    }
  }
  if (first) return std::nullopt;
  return split;
}

Status copy_data(archive* in, archive* out) {
  const void* block = nullptr;
  std::size_t size = 0;
  la_int64_t offset = 0;
  while (true) {
    const int read = archive_read_data_block(in, &block, &size, &offset);
    if (read == ARCHIVE_EOF) return {};
    if (read < ARCHIVE_WARN) return make_error(archive_error(in));
    if (archive_write_data_block(out, block, size, offset) < ARCHIVE_WARN)
      return make_error(archive_error(out));
  }
}

bool lacks_permission(std::error_code error) {
  return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

// The two temporary directories of one installation, next to the installed directory so that the moves stay
// within one file system; in the system's temporary folder when the user may not write next to it, in which
// case only the administrator command can make the change. Removed at the end unless the backup must survive.
class WorkDirs {
 public:
  static Result<std::unique_ptr<WorkDirs>> create(const fs::path& app_dir) {
    const std::string name = app_dir.filename().string();
    int error = 0;
    if (auto beside = make_pair(app_dir.parent_path(), name, error)) {
      return std::unique_ptr<WorkDirs>(new WorkDirs(std::move(*beside), false));
    }
    if (!lacks_permission(std::error_code(error, std::generic_category())))
      return failure(app_dir.parent_path(), error);
    std::error_code no_temp;
    const fs::path temp = fs::temp_directory_path(no_temp);
    if (no_temp) return failure(temp, no_temp.value());
    if (auto elsewhere = make_pair(temp, name, error)) {
      return std::unique_ptr<WorkDirs>(new WorkDirs(std::move(*elsewhere), true));
    }
    return failure(temp, error);
  }
  WorkDirs(const WorkDirs&) = delete;
  WorkDirs& operator=(const WorkDirs&) = delete;
  ~WorkDirs() {
    std::error_code ignored;
    fs::remove_all(extraction_, ignored);
    if (!keep_backup_) fs::remove_all(backup_, ignored);
  }

  const fs::path& backup() const { return backup_; }
  const fs::path& extraction() const { return extraction_; }
  bool away_from_app() const { return away_from_app_; }
  void keep_backup() { keep_backup_ = true; }

 private:
  using Pair = std::pair<fs::path, fs::path>;
  WorkDirs(Pair dirs, bool away_from_app)
      : backup_(std::move(dirs.first)), extraction_(std::move(dirs.second)), away_from_app_(away_from_app) {}

  static Error failure(const fs::path& base, int error) {
    return make_error(ErrorKind::system, "cannot create a temporary directory in " + base.string() + ": " +
                                             base::os_error_text(error));
  }
  static std::optional<Pair> make_pair(const fs::path& base, const std::string& name, int& error) {
    std::string backup = (base / ("." + name + "-backup-XXXXXX")).string();
    std::string extraction = (base / ("." + name + "-update-XXXXXX")).string();
    if (mkdtemp(backup.data()) == nullptr) {
      error = errno;
      return std::nullopt;
    }
    if (mkdtemp(extraction.data()) == nullptr) {
      error = errno;
      std::error_code ignored;
      fs::remove(backup, ignored);
      return std::nullopt;
    }
    return Pair{backup, extraction};
  }

  fs::path backup_;
  fs::path extraction_;
  bool away_from_app_;
  bool keep_backup_ = false;
};

// What an earlier update kept goes first, and with it the record of an earlier restore, which names a
// directory by an identity that a directory made now may take.
void forget_previous(const fs::path& app_dir) {
  std::error_code ignored;
  fs::remove_all(previous_app_dir(app_dir), ignored);
  fs::remove(restore_marker(app_dir), ignored);
}

}  // namespace

Result<int> run_with_pkexec(const std::vector<std::string>& argv) {
  std::vector<std::string> command{"pkexec"};
  command.insert(command.end(), argv.begin(), argv.end());
  return os::run_program(command);
}

std::error_code move_directory(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  return error;
}

fs::path installed_app_dir(const fs::path& executable) { return executable.parent_path(); }

Result<std::string> extract_package(std::span<const std::uint8_t> bytes, const fs::path& folder) {
  // The extraction refuses to pass through symbolic links, so it is given the folder's real path: TMPDIR or
  // the installation's own path may go through links.
  std::error_code no_path;
  const fs::path into = fs::canonical(folder, no_path);
  if (no_path) return make_error(ErrorKind::system, folder.string() + ": " + base::os_error_text(no_path));
  const std::unique_ptr<archive, ReadArchiveFree> in(archive_read_new());
  const std::unique_ptr<archive, WriteArchiveFree> out(archive_write_disk_new());
  if (!in || !out) return make_error("out of memory");
  archive_read_support_filter_gzip(in.get());
  archive_read_support_format_tar(in.get());
  archive_write_disk_set_options(
      out.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT);
  if (archive_read_open_memory(in.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
    return make_error(archive_error(in.get()));
  }
  std::optional<std::string> top;
  archive_entry* entry = nullptr;
  while (true) {
    const int read = archive_read_next_header(in.get(), &entry);
    if (read == ARCHIVE_EOF) break;
    if (read < ARCHIVE_WARN) return make_error(archive_error(in.get()));
    const char* name = archive_entry_pathname(entry);
    const auto path = split_entry_path(name != nullptr ? name : "");
    if (!path) {
      return make_error("the update package holds an entry outside its directory: " +
                        std::string(name != nullptr ? name : ""));
    }
    if (top && *top != path->top)
      return make_error("the update package has more than one top-level directory");
    top = path->top;
    if (path->rest.empty()) continue;
    archive_entry_copy_pathname(entry, (into / path->rest).c_str());
    if (const char* link = archive_entry_hardlink(entry); link != nullptr) {
      const auto target = split_entry_path(link);
      if (!target || target->top != *top || target->rest.empty()) {
        return make_error("the update package holds a link outside its directory: " + std::string(link));
      }
      archive_entry_copy_hardlink(entry, (into / target->rest).c_str());
    }
    if (archive_write_header(out.get(), entry) < ARCHIVE_WARN) return make_error(archive_error(out.get()));
    VELKORA_TRY(copy_data(in.get(), out.get()));
    if (archive_write_finish_entry(out.get()) < ARCHIVE_WARN) return make_error(archive_error(out.get()));
  }
  if (archive_write_close(out.get()) != ARCHIVE_OK) return make_error(archive_error(out.get()));
  if (!top) return make_error("the update package is empty");
  return *top;
}

Status install_package(std::span<const std::uint8_t> archive, const InstallPlan& plan) {
  std::error_code error;
  const fs::file_status installed = fs::status(plan.app_dir, error);
  if (error || !fs::is_directory(installed)) {
    return make_error("the installed application directory " + plan.app_dir.string() + " cannot be found");
  }
  forget_previous(plan.app_dir);
  VELKORA_ASSIGN_OR_RETURN(auto dirs, WorkDirs::create(plan.app_dir));
  const fs::path& extraction = dirs->extraction();
  VELKORA_ASSIGN_OR_RETURN(auto top, extract_package(archive, extraction));
  // The executable's folder is replaced whole, so only a package made for that very directory may replace it.
  if (top != plan.app_dir.filename().string()) {
    return make_error("the update package holds the directory " + top +
                      ", which is not the installed application directory " + plan.app_dir.string());
  }
  fs::permissions(extraction, installed.permissions(), error);
  if (error) return make_error(ErrorKind::system, base::os_error_text(error.value()));

  const fs::path backup = dirs->backup() / "current_app";
  const std::error_code moved = dirs->away_from_app() ? std::make_error_code(std::errc::permission_denied)
                                                      : plan.move(plan.app_dir, backup);
  if (moved) {
    if (!lacks_permission(moved)) return make_error(ErrorKind::system, base::os_error_text(moved.value()));
    const fs::path package = dirs->backup() / "package.tar.gz";
    VELKORA_TRY(base::write_file(package, archive, 0644));
    const auto ran = plan.run_elevated({"/bin/sh", "-c", kElevatedReplace, "sh", plan.app_dir.string(),
                                        package.string(), plan.signature, plan.public_key});
    if (!ran || ran.value() != 0) return make_error(std::string(kMoveIntoPlaceFailed));
    return {};
  }
  fs::remove_all(plan.app_dir, error);
  const std::error_code placed = error ? error : plan.move(extraction, plan.app_dir);
  if (!placed) {
    // Kept beside the new one, so that a restart can put it back when the new program does not start;
    // without it there is nothing to put back, and the restart says so.
    plan.move(backup, previous_app_dir(plan.app_dir));
    return {};
  }
  if (plan.move(backup, plan.app_dir)) {
    // The old application must outlive the temporary directories.
    dirs->keep_backup();
    return make_error(ErrorKind::system, base::os_error_text(placed.value()) +
                                             "; the previous application is kept in " + backup.string());
  }
  return make_error(ErrorKind::system, base::os_error_text(placed.value()));
}

}  // namespace velkora::updater
