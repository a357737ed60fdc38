/*
 * Converts files between the program's kinds, chosen by extension. convertFile checks that the
 * pair of kinds converts and that OUT is not IN. It then reads IN through the memory-set loaders,
 * readChirpCsvFile or readWhole, and builds all of OUT's bytes in memory before handing them to
 * writeFileAtomically, so a failed read or parse never touches OUT. The functions for the windows
 * run the same steps one at a time and put the file's path into each error. adifNotes and
 * leftOutSummary turn an export's notes into message text ordered by log line.
 */
#include "interchange/convert.h"

#include "common/atomic_file.h"
#include "common/read_failure.h"
#include "interchange/log_adif.h"
#include "memories/conversion.h"
#include "memories/memory_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#ifndef RAVTUNE_VERSION
// Without a version from the build, "0" is what the ADIF header's PROGRAMVERSION field carries.
#define RAVTUNE_VERSION "0"
#endif

namespace ravtune::interchange {

namespace fs = std::filesystem;

namespace {

// Far beyond any real file of its kind; a bigger one is not read whole.
constexpr std::size_t kMaxCsvBytes = 1 << 20;
// A log may be 16 MiB. readWhole prints a limit as maxBytes >> 20, so each limit is a whole number
// of MiB.
constexpr std::size_t kMaxLogBytes = 16 << 20;

// Only ASCII A-Z is lowered, so "DATA.CSV" gives ".csv". The extension keeps its dot, and a name
// without one gives an empty string.
std::string lowerExtension(const std::string& path)
{
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return ext;
}

// Asks for one byte more than the limit, so a file over the limit is found without reading it
// whole. With the 1 MiB limit, a 2 MiB file yields 1,048,577 bytes, which is more than 1,048,576,
// and is refused.
bool readWhole(const std::string& path, std::size_t maxBytes, const char* kind, std::string* data, std::string* error)
{
    if (!isPlainFile(path)) {
        *error = cannotReadMessage(path, 0);
        return false;
    }
    // Cleared so that an errno left by an earlier call is not reported as the reason the open
    // failed.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = cannotReadMessage(path, errno);
        return false;
    }
    data->assign(maxBytes + 1, '\0');
    in.read(data->data(), static_cast<std::streamsize>(maxBytes + 1));
    // Only bad() is an error. A file shorter than the request sets eofbit and failbit, which is
    // the normal case here.
    if (in.bad()) {
        *error = cannotReadMessage(path, errno);
        return false;
    }
    // Cuts the buffer down to the bytes actually read.
    data->resize(static_cast<std::size_t>(in.gcount()));
    if (data->size() > maxBytes) {
        *error = "The file " + path + " is not " + kind + ": it is larger than " + std::to_string(maxBytes >> 20) +
                 " MiB.";
        return false;
    }
    return true;
}

// When OUT exists, the two are compared as files, which catches another spelling of the same path.
// fs::equivalent needs both paths to exist, so a new OUT is instead compared by its normalized
// path.
bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    if (fs::exists(b, ec))
        return fs::equivalent(a, b, ec);
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

}  // namespace

FileKind kindOfPath(const std::string& path)
{
    const std::string ext = lowerExtension(path);
    // Case does not matter here, because lowerExtension has already lowered the extension; ".adi"
    // and ".adif" are both ADIF, and anything else is Unknown.
    if (ext == ".rvs")
        return FileKind::MemorySet;
    if (ext == ".rvm")
        return FileKind::OldMemorySet;
    if (ext == ".csv")
        return FileKind::ChirpCsv;
    if (ext == ".log")
        return FileKind::Log;
    if (ext == ".adi" || ext == ".adif")
        return FileKind::Adif;
    return FileKind::Unknown;
}

CsvImport readChirpCsvFile(const std::string& path)
{
    CsvImport result;
    std::string data;
    // A read failure's message already names the file, so it is returned as readWhole wrote it.
    if (!readWhole(path, kMaxCsvBytes, "a CHIRP CSV file", &data, &result.error))
        return result;
    result = importChirpCsv(data);
    // noRowTaken is tested first, so a file with rows where none fit is reported as "Nothing was
    // taken" rather than "not a CHIRP CSV file".
    if (result.noRowTaken)
        result.error = "Nothing was taken from the file " + path + ": " + result.error + ".";
    else if (!result.list)
        result.error = "The file " + path + " is not a CHIRP CSV file: " + result.error + ".";
    return result;
}

bool writeChirpCsvFile(const memories::ChannelList& list, const std::string& path, std::string* error)
{
    return writeFileAtomically(path, exportChirpCsv(list), error);
}

// The export runs and `report` is filled even when the write fails.
bool writeAdifFile(std::string_view logText, const std::string& path, AdifExport* report, std::string* error)
{
    AdifExport adif = exportAdif(logText, RAVTUNE_VERSION, adifTimestampNow());
    const bool written = writeFileAtomically(path, adif.text, error);
    if (report) {
        // The text is cleared before the move, so the caller gets the notes and the record count
        // without a second copy of the file.
        adif.text.clear();
        *report = std::move(adif);
    }
    return written;
}

std::vector<std::string> adifNotes(const AdifExport& result)
{
    // Skipped notes come first and then changed notes. A line that was skipped gets no changed
    // note, so the stable sort only keeps a line's changed notes (mode, then comment) in the order
    // they were written.
    std::vector<std::string> notes = result.skipped;
    notes.insert(notes.end(), result.changed.begin(), result.changed.end());
    // Each note starts "line N: ".
    const auto lineOf = [](const std::string& note) { return std::atoi(note.c_str() + 5); };
    std::stable_sort(notes.begin(), notes.end(),
                     [&](const std::string& a, const std::string& b) { return lineOf(a) < lineOf(b); });
    return notes;
}

std::string adifExportSummary(std::string_view path, const AdifExport& result)
{
    // An empty result tells the caller there is nothing to report.
    if (result.skipped.empty() && result.changed.empty())
        return {};
    std::string heading = "The log was written to " + std::string(path) + "; ";
    if (result.skipped.empty())
        heading += "every line was written, with these changes:";
    else if (result.changed.empty())
        heading += "some lines were left out:";
    else
        heading += "some lines were left out and others written with changes:";
    return leftOutSummary(heading, adifNotes(result));
}

std::string leftOutSummary(std::string_view heading, const std::vector<std::string>& notes)
{
    constexpr std::size_t kShown = 12;  // what a message box on a small screen holds
    std::string text(heading);
    text += '\n';
    // With 15 notes, this shows the first 12, then "... and 3 more."
    for (std::size_t i = 0; i < notes.size() && i < kShown; ++i)
        text += "\n" + notes[i];
    if (notes.size() > kShown)
        text += "\n... and " + std::to_string(notes.size() - kShown) + " more.";
    return text;
}

Conversion convertFile(const std::string& in, const std::string& out)
{
    Conversion c;
    // Both lambdas return a copy of c, so any notes already set travel with the error.
    auto bad = [&](const std::string& why) {
        c.status = Conversion::BadArguments;
        c.error = why;
        return c;
    };
    auto failed = [&](const std::string& why) {
        c.status = Conversion::Failed;
        c.error = why;
        return c;
    };
    const FileKind from = kindOfPath(in);
    const FileKind to = kindOfPath(out);
    // Only these pairs convert. ADIF is never read, and CSV goes only to the current memory-set
    // format.
    const bool pairs = (from == FileKind::MemorySet && to == FileKind::ChirpCsv) ||
                       (from == FileKind::ChirpCsv && to == FileKind::MemorySet) ||
                       (from == FileKind::OldMemorySet && (to == FileKind::MemorySet || to == FileKind::ChirpCsv)) ||
                       (from == FileKind::Log && to == FileKind::Adif);
    if (!pairs)
        return bad("cannot convert " + (lowerExtension(in).empty() ? "a file without extension" : lowerExtension(in)) +
                   " to " + (lowerExtension(out).empty() ? "a file without extension" : lowerExtension(out)));
    // Checked after the pairs, so a pair that cannot convert is reported as that even when both
    // names point to one file.
    if (sameFile(in, out))
        return bad("OUT is the same file as IN");

    std::string error;
    std::string bytes;
    switch (from) {
    case FileKind::MemorySet:
    case FileKind::OldMemorySet: {
        memories::ChannelList list;
        if (from == FileKind::MemorySet) {
            auto loaded = memories::loadMemorySet(in);
            if (!loaded)
                return failed(loaded.error);
            list = std::move(*loaded.value);
        } else {
            auto loaded = memories::loadOldMemorySet(in);
            if (!loaded)
                return failed(loaded.error);
            // The old format is first turned into a current list, so both targets are produced
            // from the same kind of list.
            list = memories::convertOldList(*loaded.value);
        }
        bytes = to == FileKind::ChirpCsv ? exportChirpCsv(list) : memories::storeMemorySet(list);
        break;
    }
    case FileKind::ChirpCsv: {
        CsvImport imported = readChirpCsvFile(in);
        if (!imported.list) {
            // The notes are kept even on refusal, so the caller can show why each row was refused.
            c.notes = std::move(imported.skipped);  // why each row was refused
            return failed(imported.error);
        }
        c.notes = std::move(imported.skipped);
        bytes = memories::storeMemorySet(*imported.list);
        break;
    }
    case FileKind::Log: {
        std::string text;
        if (!readWhole(in, kMaxLogBytes, "a log", &text, &error))
            return failed(error);
        AdifExport adif = exportAdif(text, RAVTUNE_VERSION, adifTimestampNow());
        // The log's notes are sorted by line, the same way the window shows them.
        c.notes = adifNotes(adif);
        bytes = std::move(adif.text);
        break;
    }
    default:
        return bad("cannot convert this pair of files");
    }
    // When OUT cannot be written, the notes are dropped: they describe rows of a file that was not
    // made.
    if (!writeFileAtomically(out, bytes, &error)) {
        c.notes.clear();
        return failed(error);
    }
    return c;
}

}  // namespace ravtune::interchange
