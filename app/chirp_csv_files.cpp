/*
 * Builds the memory windows' CSV file handlers. Reading goes through the CHIRP CSV reader, and any
 * skipped rows become one note headed with the file's short name. Writing is handed straight to
 * the CHIRP writer.
 */
#include "app/chirp_csv_files.h"

#include "interchange/convert.h"
#include "memories/ui/memory_dialogs.h"

#include <QString>

#include <utility>

namespace ravtune::app {

memories::CsvFiles chirpCsvFiles()
{
    memories::CsvFiles files;
    files.read = [](const std::string& path) {
        interchange::CsvImport imported = interchange::readChirpCsvFile(path);
        memories::CsvFiles::Import out{std::move(imported.list), std::move(imported.error), {}};
        // leftOut stays empty when no row was skipped.
        if (!imported.skipped.empty())
            out.leftOut = interchange::leftOutSummary(
                "Some rows of " + memories::shortName(QString::fromStdString(path)).toStdString() + " were left out:",
                imported.skipped);
        return out;
    };
    files.write = &interchange::writeChirpCsvFile;
    return files;
}

}  // namespace ravtune::app
