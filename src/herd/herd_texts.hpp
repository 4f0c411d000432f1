#pragma once

#include <string_view>

namespace vezu {

// What the herd database tells the user; "%s" is the file's name.
inline constexpr std::string_view kHerdNotOurs =
    "O arquivo \"%s\" não é um banco de dados do rebanho; ele não foi alterado";
inline constexpr std::string_view kHerdDamaged =
    "O banco de dados do rebanho \"%s\" está danificado; ele não foi alterado";
inline constexpr std::string_view kHerdNewer =
    "O banco de dados do rebanho \"%s\" foi criado por uma versão mais nova do programa; "
    "atualize o programa para usá-lo";
inline constexpr std::string_view kHerdCannotOpen =
    "Não foi possível abrir o banco de dados do rebanho \"%s\"";
inline constexpr std::string_view kHerdReadOnly =
    "O banco de dados do rebanho \"%s\" não pode ser alterado (somente leitura)";
inline constexpr std::string_view kHerdDiskFull =
    "Não há espaço no disco para o banco de dados do rebanho \"%s\"";
inline constexpr std::string_view kHerdBusy =
    "O banco de dados do rebanho \"%s\" está ocupado por outro programa; tente de novo";
inline constexpr std::string_view kHerdFailed = "Erro no banco de dados do rebanho \"%s\"";
inline constexpr std::string_view kHerdMissing = "O rebanho \"%s\" não existe";
// Said the moment the herd is found in use, before the one wait for it.
inline constexpr std::string_view kHerdWaiting = "Aguardando o rebanho, em uso por outro programa…";
inline constexpr std::string_view kHerdNoSuchSession = "A pesagem não está mais no rebanho";
inline constexpr std::string_view kHerdSameAnimal = "As identificações já são do mesmo animal";
inline constexpr std::string_view kHerdNoIdentification = "Identificação vazia";

// The gain engine's marks, the same in the window and the converter: a GMD
// over fewer days than the minimum interval, and why an animal has no GMD.
inline constexpr std::string_view kShortInterval = "intervalo curto";
inline constexpr std::string_view kOneWeighing = "uma pesagem";

// What the herd server tells the user; "%s" is the server as
// host:port/database, never with the password.
inline constexpr std::string_view kHerdServerUnreachable =
    "Não foi possível conectar ao servidor do rebanho \"%s\"";
inline constexpr std::string_view kHerdServerNotOurs =
    "O banco de dados do servidor \"%s\" não é um rebanho deste programa; ele não foi alterado";
inline constexpr std::string_view kHerdServerNewer =
    "O banco de dados do servidor do rebanho \"%s\" foi criado por uma versão mais nova do "
    "programa; atualize o programa para usá-lo";
inline constexpr std::string_view kHerdServerNoTls =
    "O servidor do rebanho \"%s\" não aceita conexões criptografadas (TLS). No servidor, "
    "ponha ssl = on em postgresql.conf; numa rede em que se confia, sslmode=prefer no "
    "endereço do servidor dispensa a criptografia";
inline constexpr std::string_view kHerdServerCertificate =
    "O certificado do servidor do rebanho \"%s\" não confere com o certificado raiz da "
    "fazenda (root.crt); confira o nome do servidor e o certificado";
inline constexpr std::string_view kHerdServerTimeout =
    "O servidor do rebanho \"%s\" não respondeu a tempo; confira a rede e se o servidor está "
    "ligado";
inline constexpr std::string_view kHerdServerNoDatabase =
    "O banco de dados do servidor do rebanho \"%s\" não existe; peça ao administrador do "
    "servidor que o crie";
inline constexpr std::string_view kHerdServerRefused =
    "O servidor do rebanho \"%s\" recusou a conexão deste computador ou deste usuário; peça "
    "ao administrador do servidor que a permita (pg_hba.conf)";
inline constexpr std::string_view kHerdServerOtherVersion =
    "O servidor do rebanho \"%s\" é de uma versão do PostgreSQL que o programa não conhece";
inline constexpr std::string_view kHerdServerLost =
    "A conexão com o servidor do rebanho \"%s\" foi perdida; nada foi gravado pela metade. "
    "Tente de novo";
inline constexpr std::string_view kHerdServerWantsPassword =
    "O servidor do rebanho \"%s\" pede uma senha; ela pode ficar no arquivo de senhas do "
    "PostgreSQL: pgpass.conf em %APPDATA%\\postgresql no Windows, .pgpass na pasta pessoal nos "
    "outros sistemas";
inline constexpr std::string_view kHerdServerRefusedPassword =
    "O servidor do rebanho \"%s\" não aceitou o usuário ou a senha";
inline constexpr std::string_view kHerdServerNoRight =
    "O usuário não tem permissão para ler ou gravar o rebanho no banco de dados do servidor "
    "\"%s\"; peça ao administrador do servidor que a conceda";
inline constexpr std::string_view kHerdServerReadOnly =
    "O banco de dados do servidor do rebanho \"%s\" só aceita leitura agora; nada foi gravado";
inline constexpr std::string_view kHerdServerDiskFull =
    "Não há espaço no disco do servidor do rebanho \"%s\"; nada foi gravado";
inline constexpr std::string_view kHerdServerBusy =
    "O banco de dados do servidor do rebanho \"%s\" está ocupado por outro programa; tente de "
    "novo";
inline constexpr std::string_view kHerdServerFailed =
    "Erro no banco de dados do servidor do rebanho \"%s\"";
// An add the herd lost again and again after it had returned (a server
// that keeps crashing before its disk has the add).
inline constexpr std::string_view kHerdAddLost =
    "O rebanho perdeu esta pesagem depois de recebê-la, mais de uma vez; adicione-a de novo "
    "mais tarde";
// A session of the local herd the server did not take; "%s" is its listing.
inline constexpr std::string_view kHerdSessionNotSent = "A pesagem \"%s\" não foi enviada";
inline constexpr std::string_view kHerdServerBadAddress =
    "O endereço do servidor do rebanho não está escrito corretamente";

// The automatic copies of the herd and putting one back; "%s" is a file's name.
inline constexpr std::string_view kHerdCopiesFolder = "Cópias do rebanho";
inline constexpr std::string_view kHerdDailyCopy = "diária";
inline constexpr std::string_view kHerdWeeklyCopy = "semanal";
inline constexpr std::string_view kHerdCopyRefused =
    "A cópia \"%s\" não pode ser restaurada: ela está danificada ou não é uma cópia do "
    "rebanho; nada foi alterado";
inline constexpr std::string_view kHerdCopyUnreadable =
    "Não foi possível ler a cópia \"%s\"; nada foi alterado";
inline constexpr std::string_view kHerdRestoreFailed =
    "Não foi possível pôr a cópia no lugar do rebanho \"%s\"; nada foi alterado";
inline constexpr std::string_view kHerdRestored =
    "A cópia foi restaurada. O rebanho que estava em uso foi guardado como \"%s\"";
inline constexpr std::string_view kHerdRestoredOverNothing = "A cópia foi restaurada";
inline constexpr std::string_view kHerdRestoreQuestion =
    "O rebanho será substituído pela cópia de %s. O rebanho atual será guardado ao lado, com a "
    "data de hoje no nome. Deseja continuar ?";
// The name the herd in use is kept under when a copy replaces it; "%s" is
// the date and time.
inline constexpr std::string_view kHerdKeptAsideName = "Rebanho substituído em %s.sqlite";

// The file name of the herd database in the data folder.
inline constexpr std::string_view kHerdFileName = "Rebanho.sqlite";

// Why an animal of today's weighing below the exit weight has no expected
// date (besides kShortInterval).
inline constexpr std::string_view kNoRecentGmd = "sem pesagem recente";
inline constexpr std::string_view kNotGaining = "sem ganho";

} // namespace vezu
