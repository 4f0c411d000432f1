/*
 * Holds the fixed user-facing strings of the report preview window, its toolbar and the PDF export
 * options dialog, as inline constexpr C strings so that every translation unit including the
 * header shares one definition. The strings are UTF-8 with Portuguese accents, so callers turn
 * them into QString with QString::fromUtf8, as the thumbnail model does. Entries containing %1 are
 * templates that the caller fills with QString::arg, for example with a page number or the
 * searched text.
 */
#pragma once

namespace vezu {

// Texts of the report preview and of the PDF options dialog. The dialog's
// title and "Open after export" are the filter's own words and stay English.

inline constexpr const char* kPreviewTitle = "Visualizar impressão";
// This uses Qt file-dialog filter syntax: the description comes first, and the wildcard in
// parentheses decides which files are listed, so changing the extension changes what the open and
// save dialogs accept.
inline constexpr const char* kPreparedReportFilter = "Relatório do Korbane Vezu (*.vzr)";

// The toolbar: the button's text, then the tooltip that explains it.
inline constexpr const char* kPrintText = "Imprimir";
inline constexpr const char* kPrintTip = "Imprimir o relatório";
inline constexpr const char* kOpenText = "Abrir";
inline constexpr const char* kOpenTip = "Abrir um relatório salvo";
inline constexpr const char* kSaveText = "Salvar";
inline constexpr const char* kSaveTip = "Salvar o relatório ou exportá-lo para PDF";
inline constexpr const char* kSavePreparedText = "Salvar relatório...";
inline constexpr const char* kSavePreparedTitle = "Salvar relatório";
inline constexpr const char* kExportPdfText = "Exportar para PDF...";
// The quick button exports with the options already set, unlike the ellipsis entry above it, which
// opens the options dialog first.
inline constexpr const char* kQuickPdfText = "PDF";
inline constexpr const char* kQuickPdfTip = "Exportar para PDF com as opções atuais";
inline constexpr const char* kFindText = "Localizar";
inline constexpr const char* kFindTip = "Localizar um texto no relatório";
inline constexpr const char* kZoomInText = "Aumentar zoom";
inline constexpr const char* kZoomInTip = "Aumentar o zoom da página";
inline constexpr const char* kWholePageText = "Página inteira";
inline constexpr const char* kWholePageTip = "Mostrar a página inteira na janela";
inline constexpr const char* kFullScreenText = "Tela cheia";
inline constexpr const char* kFullScreenTip = "Mostrar a visualização em tela cheia";
inline constexpr const char* kOutlineText = "Marcadores";
// Unlike the other tooltips, this one and kEditTip state a limitation rather than describe an
// action.
inline constexpr const char* kOutlineTip = "Os relatórios não têm marcadores";
inline constexpr const char* kThumbnailsText = "Miniaturas";
inline constexpr const char* kThumbnailsTip = "Mostrar ou ocultar as miniaturas das páginas";
inline constexpr const char* kPageMarginsText = "Margens da página";
inline constexpr const char* kPageMarginsTip = "Mostrar ou ocultar as margens da página";
inline constexpr const char* kEditText = "Editar";
inline constexpr const char* kEditTip = "O programa não edita o modelo do relatório";
inline constexpr const char* kFirstText = "Primeira";
inline constexpr const char* kFirstTip = "Primeira página";
inline constexpr const char* kPriorText = "Anterior";
inline constexpr const char* kPriorTip = "Página anterior";
inline constexpr const char* kNextText = "Próxima";
inline constexpr const char* kNextTip = "Próxima página";
inline constexpr const char* kLastText = "Última";
inline constexpr const char* kLastTip = "Última página";
inline constexpr const char* kCloseText = "Fechar";
inline constexpr const char* kCloseTip = "Fechar a visualização";

// The page field between the arrows: "Página [ 2 ] de 3".
inline constexpr const char* kPageLabel = "Página";
inline constexpr const char* kPageFieldTip = "Digite o número da página e tecle Enter";
// The %1 is filled with the total page count, giving "de 3" after the page field.
inline constexpr const char* kPageCount = "de %1";
// The %1 is filled with the 1-based page number in the thumbnail model's tooltip role, so row 0
// reads "Página 1".
inline constexpr const char* kThumbnailTip = "Página %1";

inline constexpr const char* kFindTitle = "Localizar";
inline constexpr const char* kFindPrompt = "Texto a localizar:";
// The %1 receives the text the user searched for, and the escaped quotes put it in double quotes
// in the message.
inline constexpr const char* kTextNotFound = "O texto \"%1\" não foi encontrado no relatório.";

// The options dialog.
inline constexpr const char* kPageRangeGroup = "Intervalo de páginas";
inline constexpr const char* kAllPages = "Todas";
inline constexpr const char* kCurrentPage = "Página atual";
inline constexpr const char* kPageList = "Páginas:";
// In this example, 1,3,5-12 selects pages 1, 3 and 5 through 12, which is ten pages in all.
inline constexpr const char* kPageListHint =
    "Informe números de páginas e intervalos separados por vírgulas, por exemplo 1,3,5-12";
inline constexpr const char* kExportSettingsGroup = "Opções de exportação";
inline constexpr const char* kEmbeddedFonts = "Fontes incorporadas";
inline constexpr const char* kPrintOptimized = "Otimizado para impressão";
inline constexpr const char* kOutline = "Marcadores";
inline constexpr const char* kBackground = "Fundo da página";
inline constexpr const char* kJpegQuality = "Qualidade JPEG";
inline constexpr const char* kInformationGroup = "Informações do documento";
inline constexpr const char* kDocumentTitle = "Título";
inline constexpr const char* kAuthor = "Autor";
inline constexpr const char* kSubject = "Assunto";
inline constexpr const char* kKeywords = "Palavras-chave";
inline constexpr const char* kCreator = "Criador";
inline constexpr const char* kProducer = "Produtor";
inline constexpr const char* kSecurityGroup = "Segurança";
// These label the two passwords of PDF security: in the PDF standard, the owner password governs
// the permissions listed below, and the user password is asked for when the document is opened.
inline constexpr const char* kOwnerPassword = "Senha do proprietário";
inline constexpr const char* kUserPassword = "Senha do usuário";
inline constexpr const char* kAllowPrint = "Imprimir o documento";
inline constexpr const char* kAllowModify = "Modificar o documento";
inline constexpr const char* kAllowCopy = "Copiar textos e imagens";
inline constexpr const char* kAllowAnnotate = "Adicionar ou modificar anotações";
inline constexpr const char* kViewerGroup = "Preferências do visualizador";
inline constexpr const char* kHideToolbar = "Ocultar a barra de ferramentas";
inline constexpr const char* kHideMenubar = "Ocultar a barra de menus";
inline constexpr const char* kHideWindowUI = "Ocultar os controles da janela";
inline constexpr const char* kFitWindow = "Ajustar a janela à página";
inline constexpr const char* kCenterWindow = "Centralizar a janela";
inline constexpr const char* kPrintScaling = "Escala de impressão do visualizador";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kCancel = "Cancelar";

} // namespace vezu
