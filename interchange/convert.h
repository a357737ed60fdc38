#pragma once

#include "interchange/chirp_csv.h"
#include "interchange/log_adif.h"
#include "memories/channel_list.h"

#include <string>
#include <string_view>
#include <vector>

namespace ravtune::interchange {

// File kinds, told by the name's extension without regard to case.
enum class FileKind { MemorySet, OldMemorySet, ChirpCsv, Log, Adif, Unknown };
FileKind kindOfPath(const std::string& path);

struct Conversion {
    enum Status { Written = 0, Failed = 1, BadArguments = 2 };
    Status status = Written;
    std::string error;               // for Failed and BadArguments
    std::vector<std::string> notes;  // rows or lines left out, with the reason
};

// IN to OUT as the extensions say: .rvs <-> .csv, .rvm -> .rvs or .csv, .log -> .adi
// or .adif. OUT is written whole through a temporary file or not at all; it may not
// be IN, and a pair of kinds that does not convert is a bad argument.
Conversion convertFile(const std::string& in, const std::string& out);

// The same steps for the windows. Each error names the file.
CsvImport readChirpCsvFile(const std::string& path);
bool writeChirpCsvFile(const memories::ChannelList& list, const std::string& path, std::string* error);
// `report` gets the export's notes and record count (not its text).
bool writeAdifFile(std::string_view logText, const std::string& path, AdifExport* report, std::string* error);

// For a message box: the heading, the first notes one a line, then how many more.
std::string leftOutSummary(std::string_view heading, const std::vector<std::string>& notes);

// An ADIF export's notes, left out and changed, in the order of their lines.
std::vector<std::string> adifNotes(const AdifExport& result);
// What to tell a person after the log was written at `path`: empty when every line was
// written as it is; else whether lines were left out, changed or both, then the notes.
std::string adifExportSummary(std::string_view path, const AdifExport& result);

}  // namespace ravtune::interchange
