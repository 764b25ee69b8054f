#include "model/TransactionReport.h"

#include <fstream>

#include "platform/DevicePath.h"
#include "platform/Utf16.h"

namespace tallow {

namespace {

// The report is 8-bit text: each UTF-16 unit of a path keeps its low byte.
std::string LowBytes(std::string_view utf8) {
  std::string out;
  for (char16_t unit : platform::Utf8ToUtf16(utf8)) out.push_back(static_cast<char>(unit & 0xFF));
  return out;
}

const char* StatusLine(RecordStatus status, bool upload) {
  switch (status) {
    case RecordStatus::NotProcessed:
      return upload ? "    Upload Not Processed!\r\n" : "    Download Not Processed!\r\n";
    case RecordStatus::Broken:
      return upload ? "    ERROR: Upload broken!\r\n" : "    ERROR: Download broken!\r\n";
    case RecordStatus::Done:
      return upload ? "    Upload OK\r\n" : "    Download OK\r\n";
    case RecordStatus::DoneSourceKept:
      return upload ? "    Upload OK, Source not deleted!\r\n"
                    : "    Download OK, Source not deleted!\r\n";
    case RecordStatus::Failed:
      return upload ? "    ERROR: Upload Failed!\r\n" : "    ERROR: Download Failed!\r\n";
    case RecordStatus::DestinationNewer:
      return "    Destination file is newer! Copy not processed.\r\n";
    case RecordStatus::Skipped:
      return "\r\n";
  }
  // A status the file holds but Tallow never writes: said plainly rather
  // than dropped, so the report still accounts for the record.
  return upload ? "    Upload Not Processed!\r\n" : "    Download Not Processed!\r\n";
}

}  // namespace

std::string ReportTimeLine(std::string_view tag, const std::tm& t) {
  return std::string(tag) + ": " + std::to_string(t.tm_year + 1900) + "/" +
         std::to_string(t.tm_mon + 1) + "/" + std::to_string(t.tm_mday) + " " +
         std::to_string(t.tm_hour) + ":" + std::to_string(t.tm_min) + ":" +
         std::to_string(t.tm_sec) + " (y/m/d h:m:s)\r\n";
}

std::string ReportTimeLineNow(std::string_view tag) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return ReportTimeLine(tag, local);
}

std::string ReportErrorLine(std::string_view text) {
  return "ERROR: " + LowBytes(text) + "\r\n";
}

std::string ReportRecordLines(const std::vector<JobRecord>& records) {
  std::string out;
  for (const JobRecord& record : records) {
    if (record.has(kScheme)) continue;
    if (record.kind == RecordKind::Upload) {
      out += "FILE UPLOAD: " + LowBytes(record.secondPath) + "\r\n";
      out += StatusLine(record.status, true);
    } else if (record.kind == RecordKind::Download) {
      out += "FILE DOWNLOAD: " + LowBytes(record.firstPath) + "\r\n";
      out += StatusLine(record.status, false);
    }
  }
  return out;
}

bool AppendToReport(std::string_view devicePath, std::string_view text) {
  std::ofstream file(platform::ToNativePath(devicePath), std::ios::binary | std::ios::app);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.flush();
  return static_cast<bool>(file);
}

}  // namespace tallow
