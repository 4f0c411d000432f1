/*
 * Turns a prepared report into a PDF file through the HPDF library, wrapped by PdfDocument.
 * writePdf checks the passwords and the page selection before it touches any file. It then creates
 * an AtomicFileWriter and sets compression, document information, encryption and viewer
 * preferences. Each chosen page is rendered on one PdfCanvas, and the file is committed only after
 * a full save. Library failures surface through PdfDocument::check, and failures to create or
 * write the file become a ReportError that names the path.
 */
#include "pdf/pdf_writer.hpp"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>

#include "base/atomic_file.hpp"
#include "base/cp1252.hpp"
#include "base/error.hpp"
#include "base/local_time.hpp"
#include "pdf/page_range.hpp"
#include "pdf/pdf_canvas.hpp"
#include "pdf/pdf_document.hpp"
#include "report/page_renderer.hpp"
#include "report/report_error.hpp"
#include "report/report_texts.hpp"

namespace vezu {
namespace {

// Fills the two %s of kCannotCreateFile: find takes the first for the path, and rfind takes the
// last for the reason, so the reason still lands in the last slot even when the path itself
// contains "%s".
ReportError cannotCreate(const std::string& path, const Error& reason) {
    std::string text(kCannotCreateFile);
    text.replace(text.find("%s"), 2, path);
    text.replace(text.rfind("%s"), 2, reason.what());
    return ReportError({text});
}

// Decides which pass of setInformation writes a value: any byte of 0x80 or above, which marks
// non-ASCII UTF-8, sends the value to the UTF-8 pass.
bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Now, in local time; or, where SOURCE_DATE_EPOCH names a moment (seconds
// since 1970), that moment in UTC, so two runs write the same bytes.
HPDF_Date creationDate() {
    // The variable counts only when the whole of it parses as a non-negative integer; an unset,
    // empty or negative value, or one with trailing text such as "12x", falls back to the current
    // local time.
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    long long seconds = 0;
    const char* end = epoch == nullptr ? nullptr : epoch + std::strlen(epoch);
    const bool fixed = epoch != nullptr && *epoch != '\0' &&
                       std::from_chars(epoch, end, seconds).ptr == end && seconds >= 0;
    const std::tm moment =
        fixed ? utcTime(static_cast<std::time_t>(seconds)) : localTime(std::time(nullptr));
    // struct tm counts years from 1900 and months from 0, hence the offsets; 'Z' marks the fixed
    // moment as UTC, and the last two fields are the offset's hours and minutes, left at 0.
    return HPDF_Date{moment.tm_year + 1900,
                     moment.tm_mon + 1,
                     moment.tm_mday,
                     moment.tm_hour,
                     moment.tm_min,
                     moment.tm_sec,
                     fixed ? 'Z' : ' ',
                     0,
                     0};
}

void setInformation(PdfDocument& document, const PdfExportSettings& settings) {
    const std::pair<HPDF_InfoType, const std::string*> entries[] = {
        {HPDF_INFO_TITLE, &settings.title},     {HPDF_INFO_AUTHOR, &settings.author},
        {HPDF_INFO_SUBJECT, &settings.subject}, {HPDF_INFO_KEYWORDS, &settings.keywords},
        {HPDF_INFO_CREATOR, &settings.creator}, {HPDF_INFO_PRODUCER, &settings.producer},
    };
    // Plain text first; then, with the UTF-8 encoder current, the library
    // writes the rest as UTF-16 text strings, which hold every character.
    for (const bool plain : {true, false}) {
        // The encoder is switched only after every ASCII value is set, so those values stay plain
        // strings and only the non-ASCII ones become UTF-16.
        if (!plain) {
            document.check(HPDF_UseUTFEncodings(document.get()));
            document.check(HPDF_SetCurrentEncoder(document.get(), "UTF-8"));
        }
        for (const auto& [type, value] : entries) {
            // The library names itself as producer unless told otherwise.
            const bool wanted = !value->empty() || type == HPDF_INFO_PRODUCER;
            // Each wanted value is set in exactly one of the two passes, chosen by isAscii; an
            // empty producer counts as ASCII, so it is passed to the library in the plain pass.
            if (wanted && isAscii(*value) == plain) {
                document.check(HPDF_SetInfoAttr(document.get(), type, value->c_str()));
            }
        }
    }
    document.check(HPDF_SetInfoDateAttr(document.get(), HPDF_INFO_CREATION_DATE, creationDate()));
}

// Permissions are locked by an owner password; the library refuses an empty
// one, so without one of the user's a random one is used.
std::string randomPassword() {
    std::random_device source;
    std::string password;
    for (int i = 0; i < 32; ++i) {
        password += static_cast<char>('a' + source() % 26);
    }
    return password;
}

void setSecurity(PdfDocument& document, const PdfExportSettings& settings) {
    const bool allAllowed =
        settings.allowPrint && settings.allowModify && settings.allowCopy && settings.allowAnnotate;
    if (settings.ownerPassword.empty() && settings.userPassword.empty() && allAllowed) {
        return;
    }
    // Passwords go to the library as code-page bytes; an empty user password lets the file open
    // without a prompt, while the owner password guards the permissions.
    const std::string owner =
        settings.ownerPassword.empty() ? randomPassword() : utf8ToCp1252(settings.ownerPassword);
    document.check(HPDF_SetPassword(document.get(), owner.c_str(),
                                    utf8ToCp1252(settings.userPassword).c_str()));
    // Reading is always granted, and each allowed action adds its flag: with only allowPrint set,
    // the mask is HPDF_ENABLE_READ | HPDF_ENABLE_PRINT.
    HPDF_UINT permission = HPDF_ENABLE_READ;
    permission |= settings.allowPrint ? HPDF_ENABLE_PRINT : 0;
    permission |= settings.allowModify ? HPDF_ENABLE_EDIT_ALL : 0;
    permission |= settings.allowCopy ? HPDF_ENABLE_COPY : 0;
    permission |= settings.allowAnnotate ? HPDF_ENABLE_EDIT : 0;
    document.check(HPDF_SetPermission(document.get(), permission));
    // Revision 3 with a 16-byte key, that is, 128-bit encryption.
    document.check(HPDF_SetEncryptionMode(document.get(), HPDF_ENCRYPT_R3, 16));
}

void setViewerPreferences(PdfDocument& document, const PdfExportSettings& settings) {
    HPDF_UINT preferences = 0;
    preferences |= settings.hideToolbar ? HPDF_HIDE_TOOLBAR : 0;
    preferences |= settings.hideMenubar ? HPDF_HIDE_MENUBAR : 0;
    preferences |= settings.hideWindowUI ? HPDF_HIDE_WINDOW_UI : 0;
    preferences |= settings.fitWindow ? HPDF_FIT_WINDOW : 0;
    preferences |= settings.centerWindow ? HPDF_CENTER_WINDOW : 0;
    // A true printScaling maps to HPDF_PRINT_SCALING_NONE, which asks viewers not to scale pages
    // when printing.
    preferences |= settings.printScaling ? HPDF_PRINT_SCALING_NONE : 0;
    if (preferences != 0) {
        document.check(HPDF_SetViewerPreference(document.get(), preferences));
    }
}

} // namespace

std::string noPageInRange(const PdfExportSettings& settings, std::size_t pageCount) {
    const std::string range =
        settings.range == PageRangeKind::Current ? "página atual" : settings.pages;
    return "Nenhuma página do relatório está no intervalo \"" + range + "\" (o relatório tem " +
           std::to_string(pageCount) + (pageCount == 1 ? " página" : " páginas") +
           "); nenhum arquivo foi gravado.";
}

std::vector<std::size_t> pagesToWrite(const PreparedPages& pages, const PdfExportSettings& settings,
                                      std::size_t currentPage) {
    if (pages.empty()) {
        throw Error(std::string(kReportWithoutPages));
    }
    std::vector<std::size_t> chosen =
        selectPages(settings.range, settings.pages, currentPage, pages.count());
    if (chosen.empty()) {
        throw Error(noPageInRange(settings, pages.count()));
    }
    return chosen;
}

void writePdf(const PreparedPages& pages, const PdfExportSettings& settings,
              std::size_t currentPage, const std::string& path) {
    if (!settings.ownerPassword.empty() && settings.ownerPassword == settings.userPassword) {
        throw Error(std::string(kEqualPasswords));
    }
    const std::vector<std::size_t> chosen = pagesToWrite(pages, settings, currentPage);
    // The file is created before the document is built, so a path that cannot be written fails
    // before any rendering; only InOutError becomes the cannot-create error, and other Errors pass
    // through unchanged.
    std::unique_ptr<AtomicFileWriter> file;
    try {
        file = std::make_unique<AtomicFileWriter>(path);
    } catch (const InOutError& error) {
        throw cannotCreate(path, error);
    }

    PdfDocument document;
    document.check(HPDF_SetCompressionMode(document.get(),
                                           settings.compressed ? HPDF_COMP_ALL : HPDF_COMP_NONE));
    setInformation(document, settings);
    setSecurity(document, settings);
    setViewerPreferences(document, settings);
    PdfCanvas canvas(document, settings.embeddedFonts, settings.quality);
    // One canvas takes all pages in the order selectPages returned, and each page is rendered with
    // the report's total page count, not with the number of pages chosen.
    for (const std::size_t index : chosen) {
        renderPage(pages.page(index), pages.count(), canvas);
    }
    try {
        // commit runs only after a successful save, so a failure anywhere before it leaves any
        // existing file of that name as it was.
        document.saveTo(*file);
        file->commit();
    } catch (const InOutError& error) {
        throw cannotCreate(path, error);
    }
}

} // namespace vezu
