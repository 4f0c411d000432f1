/*
 * Tests the export commands (CSV, workbook and PDF) over the fixture's fresh data folder. Each
 * test loads a listing with load, then scripts the yes/no answers and save-dialog answers in ui,
 * which are used up in order, one or more per command run. It then runs a command and checks the
 * questions asked, the names and filters each dialog started from, the files on disk, what was
 * opened, and the paths the view was told were written.
 */
#include "commands/command_texts.hpp"
#include "commands_fixture.hpp"
#include "data/store_writer.hpp"

namespace vezu {
namespace {

class ExportCommands : public CommandsFixture {
protected:
    // Splits on CRLF and keeps only the text before each CRLF. Trailing text without a CRLF is
    // dropped, so "a\r\nb" gives {"a"}, and an empty input gives no lines.
    static std::vector<std::string> linesOf(const std::string& bytes) {
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t end; (end = bytes.find("\r\n", from)) != std::string::npos;
             from = end + 2) {
            lines.push_back(bytes.substr(from, end - from));
        }
        return lines;
    }
    // A workbook is a zip archive.
    bool isWorkbook(const std::string& name) const {
        // A missing file reads as no bytes, so it counts as no workbook.
        return bytesOf(path(name)).starts_with("PK\x03\x04");
    }
};

TEST_F(ExportCommands, Kr10CsvGetsItsExtensionAndOpens) {
    load(0, "kr10-three.txt");
    // The yes answers the export question. The dialog then returns a name ending in .txt, which
    // the command replaces with .csv, so export.txt must never appear.
    ui.answers.push_back(true);
    ui.saveAnswers.push_back(path("export.txt"));
    EXPECT_EQ(commands.ExportcvsExecute(), CommandResult::Done);

    EXPECT_EQ(ui.questions, std::vector<std::string>{"Deseja exportar o arquivo atual ?"});
    EXPECT_EQ(ui.opened, std::vector<std::string>{path("export.csv")});
    EXPECT_FALSE(exists("export.txt"));
    const auto lines = linesOf(bytesOf(path("export.csv")));
    // Four lines: the header plus one for each of the three animals in this listing.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Serial;ID;PESO;");
    EXPECT_EQ(lines[1], "1;BR5500876;395;;;;;");
}

TEST_F(ExportCommands, Kr20CsvWritesEveryLot) {
    load(1, "kr20-two-lots.txt");
    ui.answers.push_back(true);
    // The upper-case extension is written and opened in lower case, as lotes.csv.
    ui.saveAnswers.push_back(path("lotes.CSV"));
    commands.ExportcvsExecute();

    EXPECT_EQ(ui.questions, std::vector<std::string>{"Deseja exportar os arquivos ?"});
    const auto lines = linesOf(bytesOf(path("lotes.csv")));
    // Six lines: the header plus one row for each of the five animals across the two lots.
    ASSERT_EQ(lines.size(), 6u);
    // "É" is one CP1252 byte.
    EXPECT_EQ(lines[0], "ANIMAL;PESO;GANHO;VALOR;CAMPO 1;CAMPO 2;CAMPO 3;ARQUIVO;DATA;HORA;"
                        "QUANTIDADE;PESO M\xC9"
                        "DIO;PESO BRUTO;");
    EXPECT_EQ(ui.opened, std::vector<std::string>{path("lotes.csv")});
}

TEST_F(ExportCommands, CsvDialogStartsFromTheNameChosenBefore) {
    load(0, "kr10-three.txt");
    ui.answers = {true, true};
    // The second dialog is cancelled. It must start from the name picked in the first run, without
    // the .csv that was added to it.
    ui.saveAnswers = {path("primeiro"), std::nullopt};
    commands.ExportcvsExecute();
    EXPECT_EQ(commands.ExportcvsExecute(), CommandResult::Cancelled);
    EXPECT_EQ(ui.saveStartNames, (std::vector<std::string>{"", path("primeiro")}));
    EXPECT_TRUE(exists("primeiro.csv"));
}

TEST_F(ExportCommands, EndQuietlyWithoutDataOrAnOk) {
    struct Case {
        int model;
        const char* listing; // nothing loaded when null
        std::optional<bool> answer;
        std::size_t saveDialogs;
        CommandResult result;
    };
    // Nothing loaded, or a listing with no rows, ends before any question. A no ends after the
    // question. A yes followed by a cancelled dialog ends after one dialog. No case opens or
    // leaves a file.
    const Case cases[] = {
        {0, nullptr, std::nullopt, 0, CommandResult::NothingToExport},
        {1, nullptr, std::nullopt, 0, CommandResult::NothingToExport},
        // A KR-10 header without items and KR-20 lots without rows.
        {0, "kr10-header-only.txt", std::nullopt, 0, CommandResult::NothingToExport},
        {1, "kr20-short-lot-line.txt", std::nullopt, 0, CommandResult::NothingToExport},
        {0, "kr10-three.txt", false, 0, CommandResult::Cancelled},
        {1, "kr20-two-lots.txt", false, 0, CommandResult::Cancelled},
        {0, "kr10-three.txt", true, 1, CommandResult::Cancelled},
        {1, "kr20-two-lots.txt", true, 1, CommandResult::Cancelled},
    };
    using Command = CommandResult (WeighingCommands::*)();
    for (const Command command :
         {&WeighingCommands::ExportcvsExecute, &WeighingCommands::ExpotExcelExecute}) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            commands.Modelo = c.model;
            // Clears earlier data first, so load asks no overwrite question and a case never
            // exports what the case before it loaded.
            discardAll();
            if (c.listing != nullptr) {
                load(c.model, c.listing);
            }
            // Resets the script after load, so the counts below only see what this command asked.
            ui = ScriptedInteraction();
            if (c.answer) {
                ui.answers.push_back(*c.answer);
            }
            for (std::size_t n = 0; n < c.saveDialogs; ++n) {
                ui.saveAnswers.push_back(std::nullopt);
            }
            EXPECT_EQ((commands.*command)(), c.result) << i;
            EXPECT_EQ(ui.questions.size(), c.answer ? 1u : 0u) << i;
            EXPECT_EQ(ui.saveStartNames.size(), c.saveDialogs) << i;
            EXPECT_TRUE(ui.opened.empty()) << i;
            // Counts regular files anywhere under the folder, Arquivos and Pesagens included.
            EXPECT_EQ(filesIn(), 0u) << i;
        }
    }
}

// The window's status line says where each file went: the name written,
// extension and all; a cancelled or failed export says nothing.
TEST_F(ExportCommands, EveryExportTellsTheFileItWrote) {
    struct Case {
        int model;
        const char* listing;
        // A plain function pointer, which the capture-free lambdas below convert to.
        CommandResult (*run)(WeighingCommands&);
        const char* chosen;
        const char* written; // nothing when null
    };
    const auto csv = [](WeighingCommands& c) { return c.ExportcvsExecute(); };
    const auto workbook = [](WeighingCommands& c) { return c.ExpotExcelExecute(); };
    const auto pdf = [](WeighingCommands& c) { return c.PDFExecute(0); };
    const Case cases[] = {
        {0, "kr10-three.txt", csv, "pesagem", "pesagem.csv"},
        {1, "kr20-two-lots.txt", csv, "lotes.CSV", "lotes.csv"},
        {0, "kr10-three.txt", workbook, "planilha", "planilha.xlsx"},
        {1, "kr20-two-lots.txt", workbook, "lotes.xlsx", "lotes.xlsx"},
        {0, "kr10-three.txt", pdf, "relatorio", "relatorio.pdf"},
        {1, "kr20-two-lots.txt", pdf, "lote1.pdf", "lote1.pdf"},
        {0, "kr10-three.txt", csv, nullptr, nullptr},
        {0, "kr10-three.txt", workbook, "sem-pasta/planilha", nullptr},
        {1, "kr20-two-lots.txt", pdf, "sem-pasta/lote1", nullptr},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        load(c.model, c.listing);
        // The view lives across cases, so the paths it was told are cleared for each one.
        view.written.clear();
        ui.answers = {true};
        if (c.chosen != nullptr) {
            ui.saveAnswers = {path(c.chosen)};
        } else {
            ui.saveAnswers = {std::nullopt};
        }
        try {
            c.run(commands);
        } catch (const std::exception&) {
            // A file that cannot be written: thrown to the error report.
        }
        if (c.written != nullptr) {
            EXPECT_EQ(view.written, std::vector<std::string>{path(c.written)}) << i;
            EXPECT_TRUE(exists(c.written)) << i;
        } else {
            EXPECT_TRUE(view.written.empty()) << i;
        }
    }
}

TEST_F(ExportCommands, AFileThatCannotBeWrittenIsThrownAndNotOpened) {
    load(0, "kr10-three.txt");
    // One answer and one dialog for each of the two commands. Both target the missing sem-pasta
    // folder, so each must throw before anything is opened or left on disk.
    ui.answers = {true, true};
    ui.saveAnswers = {path("sem-pasta/x.csv"), path("sem-pasta/pesagem")};
    EXPECT_ANY_THROW(commands.ExportcvsExecute());
    EXPECT_ANY_THROW(commands.ExpotExcelExecute());
    EXPECT_TRUE(ui.opened.empty());
    EXPECT_EQ(filesIn(), 0u);
}

TEST_F(ExportCommands, WorkbookSavesUnderTheChosenNameWithItsExtension) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    // A name with no extension gets .xlsx added. .XLSX in any case is kept as chosen. Any other
    // extension has .xlsx appended after it.
    const Case cases[] = {{"pesagem", "pesagem.xlsx"},
                          {"pesagem.XLSX", "pesagem.XLSX"},
                          // A dot in the name is no extension of its own.
                          {"LOTE.A", "LOTE.A.xlsx"},
                          {"pesagem.xls", "pesagem.xls.xlsx"}};
    load(0, "kr10-three.txt");
    for (const Case& c : cases) {
        ui = ScriptedInteraction();
        ui.answers.push_back(true);
        ui.saveAnswers.push_back(path(c.chosen));
        commands.ExpotExcelExecute();

        EXPECT_EQ(ui.questions, std::vector<std::string>{"Deseja exportar o arquivo atual ?"});
        // The KR-10 proposal is Arquivos/ plus "Pesagem_" plus the store's S1 text, as the test
        // that sets S1 shows.
        EXPECT_EQ(ui.saveStartNames, std::vector<std::string>{path("Arquivos/Pesagem_LOTE01")});
        EXPECT_EQ(ui.saveFilters, std::vector<std::string>{kWorkbookFilter});
        EXPECT_TRUE(isWorkbook(c.written)) << c.chosen;
        EXPECT_EQ(ui.opened, std::vector<std::string>{path(c.written)});
    }
}

TEST_F(ExportCommands, Kr20WorkbookSuggestsTodayEveryTime) {
    load(1, "kr20-two-lots.txt");
    ui.answers = {true, true};
    ui.saveAnswers = {path("primeira.xlsx"), path("segunda")};
    commands.ExpotExcelExecute();
    commands.ExpotExcelExecute();

    // The KR-20 proposal is built from the fixed today, the 4th of January 2018, in dd/MM/yyyy
    // with "/" turned into "_". It is the same on both runs, whatever name was chosen first.
    const std::string today = path("Arquivos/Pesagem_04_01_2018");
    EXPECT_EQ(ui.saveStartNames, (std::vector<std::string>{today, today}));
    EXPECT_TRUE(isWorkbook("primeira.xlsx"));
    EXPECT_TRUE(isWorkbook("segunda.xlsx"));
}

TEST_F(ExportCommands, ProposedNamesHoldNoCharacterAWindowsPenDriveRefuses) {
    load(0, "kr10-three.txt");
    StoreWriter(store).S1() = "A[B]:C*?/\\\"<>|\t";
    ui.answers = {true, true};
    ui.saveAnswers = {std::nullopt, std::nullopt};
    commands.ExpotExcelExecute();
    commands.PDFExecute(0);
    // The PDF dialog starts from the bare name, without the Arquivos folder.
    EXPECT_EQ(ui.saveStartNames, (std::vector<std::string>{path("Arquivos/Pesagem_A[B]_C_________"),
                                                           "Pesagem_A[B]_C_________"}));
}

TEST_F(ExportCommands, TodayInFileNamesFollowsTheShortDateFormat) {
    struct Case {
        const char* format;
        const char* proposed;
    };
    // Only "/" in the format becomes "_". Dots and dashes stay, so d.M.yy gives 4.1.18.
    const Case cases[] = {{"dd/MM/yyyy", "Pesagem_04_01_2018"},
                          {"d.M.yy", "Pesagem_4.1.18"},
                          {"yyyy-MM-dd", "Pesagem_2018-01-04"}};
    load(1, "kr20-two-lots.txt");
    for (const Case& c : cases) {
        fs.shortDateFormat = c.format;
        // Settings are copied into the commands, so each changed format has to be set again before
        // the run.
        commands.setFormatSettings(fs);
        ui = ScriptedInteraction();
        ui.answers = {true, true};
        ui.saveAnswers = {std::nullopt, std::nullopt};
        commands.ExpotExcelExecute();
        commands.PDFExecute(0);
        EXPECT_EQ(ui.saveStartNames,
                  (std::vector<std::string>{path("Arquivos/") + c.proposed, c.proposed}))
            << c.format;
    }
}

} // namespace
} // namespace vezu
