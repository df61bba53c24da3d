#pragma once
// The printer: the system print service's default destination, chosen by the print service's own
// conventions (PRINTER or LPDEST, lpoptions, CUPS_SERVER, client.conf). One printer run is one
// job of type text/plain whose bytes go out unchanged.

#include <memory>
#include <optional>
#include <string_view>

#include "console/printer_port.hpp"

namespace lendscan {

// The printer. Nothing is loaded or contacted before the first byte of the first printer run.
std::unique_ptr<PrinterPort> make_print_service();

// How a destination's reported condition fails a job, from its printer-state (3 idle,
// 4 processing, 5 stopped), printer-is-accepting-jobs ("true"/"false") and printer-state-reasons
// (comma-separated keywords); nothing when it can take a job.
std::optional<FailureKind> destination_failure(std::string_view state, std::string_view accepting,
                                               std::string_view reasons);

// True when the destination's option `name` is one to send with the job, as `lp` sends it (cpi,
// media, sides, ...); false for what describes the printer rather than the job (printer-state,
// device-uri, marker-levels, ...) and for what the print service sets itself (the document
// format, the job's name).
bool is_job_option(std::string_view name);

}  // namespace lendscan
