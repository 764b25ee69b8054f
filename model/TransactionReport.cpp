/*
 * Builds the lines of a transaction report and appends them to its file. The time, error and
 * record helpers each return finished text ending in CR LF, with labels from the string table and
 * paths narrowed by LowBytes. A caller joins the pieces and hands them to AppendToReport, which
 * opens the file in append mode on each call.
 */
#include "model/TransactionReport.h"

#include <fstream>

#include "app/StringTable.h"
#include "platform/DevicePath.h"
#include "platform/Utf16.h"

namespace tallow {

namespace {

// The report is 8-bit text: each UTF-16 unit of a path keeps its low byte.
std::string LowBytes(std::string_view utf8) {
  std::string out;
  // A unit above 0xFF loses its high byte, so U+0141 is written as byte 0x41.
  for (char16_t unit : platform::Utf8ToUtf16(utf8)) out.push_back(static_cast<char>(unit & 0xFF));
  return out;
}

// The status line of a record, ended by CR LF. A status Tallow never writes
// reads as not processed, so the report still accounts for the record.
std::string StatusLine(RecordStatus status, bool upload) {
  // Upload and download have their own text for each status except DestinationNewer, which both
  // share.
  int id = upload ? IDS_UPLOAD_NOT_PROCESSED : IDS_DOWNLOAD_NOT_PROCESSED;
  switch (status) {
    case RecordStatus::NotProcessed:
      break;
    case RecordStatus::Broken:
      id = upload ? IDS_ERROR_UPLOAD_BROKEN : IDS_ERROR_DOWNLOAD_BROKEN;
      break;
    case RecordStatus::Done:
      id = upload ? IDS_UPLOAD_OK : IDS_DOWNLOAD_OK;
      break;
    case RecordStatus::DoneSourceKept:
      id = upload ? IDS_UPLOAD_OK_SOURCE_NOT_DELETED : IDS_DOWNLOAD_OK_SOURCE_NOT_DELETED;
      break;
    case RecordStatus::Failed:
      id = upload ? IDS_ERROR_UPLOAD_FAILED : IDS_ERROR_DOWNLOAD_FAILED;
      break;
    case RecordStatus::DestinationNewer:
      id = IDS_DESTINATION_FILE_IS_NEWER_COPY_NOT_PROCESSED;
      break;
    case RecordStatus::Skipped:
      return "\r\n";  // a skipped file leaves an empty line
  }
  return LoadResString(id) + "\r\n";
}

}  // namespace

std::string ReportTimeLine(std::string_view tag, const std::tm& t) {
  // tm_year counts from 1900 and tm_mon from 0, hence the shifts; std::to_string adds no zero
  // padding.
  return std::string(tag) + ": " + std::to_string(t.tm_year + 1900) + "/" +
         std::to_string(t.tm_mon + 1) + "/" + std::to_string(t.tm_mday) + " " +
         std::to_string(t.tm_hour) + ":" + std::to_string(t.tm_min) + ":" +
         std::to_string(t.tm_sec) + " (y/m/d h:m:s)\r\n";
}

std::string ReportTimeLineNow(std::string_view tag) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r is the reentrant POSIX form, filling `local` instead of a shared buffer.
  localtime_r(&now, &local);
  return ReportTimeLine(tag, local);
}

std::string ReportErrorLine(std::string_view text) {
  // The error label from the string table is followed directly by the narrowed text.
  return LoadResString(IDS_REPORT_ERROR) + LowBytes(text) + "\r\n";
}

std::string ReportRecordLines(const std::vector<JobRecord>& records) {
  std::string out;
  for (const JobRecord& record : records) {
    // Scheme records stand for folders expanded at run time rather than single transfers, so they
    // give no lines.
    if (record.has(kScheme)) continue;
    if (record.kind == RecordKind::Upload) {
      // An upload is named by its second path, the local source; a download by its first, the
      // server source.
      out += LoadResString(IDS_FILE_UPLOAD) + LowBytes(record.secondPath) + "\r\n";
      out += StatusLine(record.status, true);
    } else if (record.kind == RecordKind::Download) {
      out += LoadResString(IDS_FILE_DOWNLOAD) + LowBytes(record.firstPath) + "\r\n";
      out += StatusLine(record.status, false);
    }
  }
  return out;
}

bool AppendToReport(std::string_view devicePath, std::string_view text) {
  // std::ios::app puts every write at the end and creates a missing file; the device path is
  // converted to a native one first.
  std::ofstream file(platform::ToNativePath(devicePath), std::ios::binary | std::ios::app);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.flush();
  // The stream state after write and flush decides the result, so a file that failed to open also
  // gives false.
  return static_cast<bool>(file);
}

}  // namespace tallow
