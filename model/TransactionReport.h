#pragma once
// The report of a transaction run: an 8-bit text file beside the transaction
// (its full path + ".txt") that every run appends to — a START line, the
// errors met during the run, one or two lines per transferred record, and an
// END line. Paths are written as the low byte of each UTF-16 unit.
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "model/TransactionRecord.h"

namespace tallow {

// "START: 2026/3/7 9:5:0 (y/m/d h:m:s)\r\n" for `tag` "START" and that local
// time; no field is zero-padded.
std::string ReportTimeLine(std::string_view tag, const std::tm& localTime);
// The same for the present local time.
std::string ReportTimeLineNow(std::string_view tag);

// "ERROR: <text>\r\n".
std::string ReportErrorLine(std::string_view text);

// The lines of the records of a run: scheme records are passed over; an
// upload gives "FILE UPLOAD: <local path>", a download "FILE DOWNLOAD:
// <server path>", each followed by the line of its status; other kinds give
// nothing.
std::string ReportRecordLines(const std::vector<JobRecord>& records);

// Appends `text` to the report file at `devicePath`, creating it when
// missing, never truncating it. False when it cannot be written.
bool AppendToReport(std::string_view devicePath, std::string_view text);

}  // namespace tallow
