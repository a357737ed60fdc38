#pragma once

#include "memories/ui/csv_files.h"

namespace ravtune::app {

// The memory windows' CSV files, read and written as CHIRP's generic CSV.
memories::CsvFiles chirpCsvFiles();

}  // namespace ravtune::app
