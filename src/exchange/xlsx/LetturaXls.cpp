// The legacy .xls reader: freexl runs in a child process, under a time and a memory limit,
// and hands the sheets and cells over a pipe as it reads them; a file that makes the library
// crash, hang or run out of memory is a refused file, never the end of the program. The
// limits of the .xlsx reader hold here too: a small .xls can make freexl lay out millions of
// cells (it reserves every cell of the sheet's stated size when it opens the file) or repeat
// one long shared text in every cell, so the child may take only a bounded amount of memory
// beyond what it was forked with, and stops at the cells and characters an .xlsx may hold.
#include "exchange/xlsx/LetturaCartella.h"
#include "exchange/xlsx/LibrerieCartelle.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <freexl.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define BRELTA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRELTA_ASAN 1
#endif
#endif
#ifdef BRELTA_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace brelta::xlsx {

namespace {

constexpr unsigned SecondiFiglio = 20;
// The address space the child may take beyond what it was forked with.
[[maybe_unused]] constexpr rlim_t MemoriaFiglio = rlim_t(96) * 1024 * 1024;
// What the child may hand over: the cells and characters an .xlsx may hold, with their
// places and lengths, and a margin.
constexpr size_t MassimoTrasferito = size_t(MassimoCelle) * 17 + size_t(MassimoCaratteri) + size_t(4) * 1024 * 1024;
// The child writes what it has read whenever this much has gathered.
constexpr size_t BloccoTrasferito = 64 * 1024;

enum : char { Foglio = 'F', CellaNumero = 'N', CellaTesto = 'T', CellaData = 'D', CellaOra = 'O', Fine = 'E', Guasto = 'X' };

void aggiungi32(std::string& s, quint32 n)
{
    s.append(reinterpret_cast<const char*>(&n), sizeof n);
}

void aggiungiTesto(std::string& s, const char* t)
{
    const size_t n = t ? std::strlen(t) : 0;
    aggiungi32(s, quint32(n));
    if (n)
        s.append(t, n);
}

bool scriviTutto(int fd, const std::string& s)
{
    size_t fatto = 0;
    while (fatto < s.size()) {
        const ssize_t n = ::write(fd, s.data() + fatto, s.size() - fatto);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        fatto += size_t(n);
    }
    return true;
}

// In the child: reads the workbook with freexl and writes what it holds.
[[noreturn]] void leggiNelFiglio(const QByteArray& percorso, int fd)
{
    // The parent's handlers (a fuzzer's, a sanitizer's) have no business in the child: a
    // fault of the library ends the child alone, and the parent refuses the file.
    for (int segnale : {SIGALRM, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(segnale, SIG_DFL);
#ifdef BRELTA_ASAN
    __sanitizer_set_death_callback(nullptr);
#endif
    alarm(SecondiFiglio);
#ifndef BRELTA_ASAN
    // The bound counts from the address space the child has now (the program's own).
    rlim_t attuale = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        unsigned long pagine = 0;
        if (std::fscanf(f, "%lu", &pagine) == 1)
            attuale = rlim_t(pagine) * rlim_t(sysconf(_SC_PAGESIZE));
        std::fclose(f);
    }
    const rlimit limite{attuale + MemoriaFiglio, attuale + MemoriaFiglio};
    setrlimit(RLIMIT_AS, &limite);
#endif
    std::string uscita;
    uscita.reserve(BloccoTrasferito * 2);
    size_t trasferiti = 0;
    const auto guasto = [&](const char* motivo) {
        uscita = std::string(1, Guasto);
        aggiungiTesto(uscita, motivo);
        scriviTutto(fd, uscita);
        _exit(0);
    };
    // Whole records only go out, so that a fault written after them is read as one.
    const auto scarica = [&] {
        if (!scriviTutto(fd, uscita))
            _exit(1);
        trasferiti += uscita.size();
        uscita.clear();
    };
    const void* handle = nullptr;
    const int aperto = freexl_open(percorso.constData(), &handle);
    if (aperto != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        guasto(aperto == FREEXL_INSUFFICIENT_MEMORY ? "troppo grande" : "formato non riconosciuto");
    }
    qint64 celle = 0;
    qint64 caratteri = 0;
    unsigned int fogli = 0;
    unsigned int modoDate = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &fogli) != FREEXL_OK)
        guasto("elenco dei fogli illeggibile");
    freexl_get_info(handle, FREEXL_BIFF_DATEMODE, &modoDate);
    uscita.push_back(modoDate == FREEXL_BIFF_DATEMODE_1904 ? '4' : '0');
    for (unsigned int i = 0; i < fogli && i < 65535; ++i) {
        const char* nome = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &nome) != FREEXL_OK)
            guasto("nome di un foglio illeggibile");
        uscita.push_back(Foglio);
        aggiungiTesto(uscita, nome);
        if (uscita.size() >= BloccoTrasferito)
            scarica();
        unsigned int righe = 0;
        unsigned short colonne = 0;
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(i)) != FREEXL_OK
            || freexl_worksheet_dimensions(handle, &righe, &colonne) != FREEXL_OK)
            guasto("foglio illeggibile");
        for (unsigned int r = 0; r < righe; ++r) {
            for (unsigned short c = 0; c < colonne; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                    continue;
                char tipo = 0;
                double numero = 0;
                switch (v.type) {
                case FREEXL_CELL_INT: tipo = CellaNumero; numero = v.value.int_value; break;
                case FREEXL_CELL_DOUBLE: tipo = CellaNumero; numero = v.value.double_value; break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT: tipo = CellaTesto; break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME: tipo = CellaData; break;
                case FREEXL_CELL_TIME: tipo = CellaOra; break;
                default: continue;
                }
                if (++celle > MassimoCelle)
                    guasto("troppe celle");
                if (tipo != CellaNumero && v.value.text_value) {
                    caratteri += qint64(std::strlen(v.value.text_value));
                    if (caratteri > MassimoCaratteri)
                        guasto("testi troppo lunghi");
                }
                uscita.push_back(tipo);
                aggiungi32(uscita, r + 1);
                aggiungi32(uscita, quint32(c) + 1);
                if (tipo == CellaNumero)
                    uscita.append(reinterpret_cast<const char*>(&numero), sizeof numero);
                else
                    aggiungiTesto(uscita, v.value.text_value);
                if (trasferiti + uscita.size() > MassimoTrasferito)
                    guasto("troppe celle");
                if (uscita.size() >= BloccoTrasferito)
                    scarica();
            }
        }
    }
    freexl_close(handle);
    uscita.push_back(Fine);
    scarica();
    _exit(0);
}

class Lettore {
public:
    explicit Lettore(const QByteArray& d) : d_(d) {}
    bool fine() const { return i_ >= d_.size(); }
    std::optional<char> carattere()
    {
        if (i_ >= d_.size())
            return std::nullopt;
        return d_.at(i_++);
    }
    // A value of fixed size, as the child wrote it.
    template <typename T>
    std::optional<T> fisso()
    {
        T n{};
        if (d_.size() - i_ < qsizetype(sizeof n))
            return std::nullopt;
        std::memcpy(&n, d_.constData() + i_, sizeof n);
        i_ += sizeof n;
        return n;
    }
    std::optional<quint32> n32() { return fisso<quint32>(); }
    std::optional<double> reale() { return fisso<double>(); }
    std::optional<QString> testo()
    {
        const auto n = n32();
        if (!n || d_.size() - i_ < qsizetype(*n))
            return std::nullopt;
        const QString t = QString::fromUtf8(d_.constData() + i_, qsizetype(*n));
        i_ += qsizetype(*n);
        return t;
    }

private:
    const QByteArray& d_;
    qsizetype i_ = 0;
};

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS" as a day serial.
std::optional<double> serialeDaTestoFreexl(const QString& t, bool soloOra)
{
    if (soloOra) {
        const QTime ora = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
        if (!ora.isValid())
            return std::nullopt;
        return ora.msecsSinceStartOfDay() / 86400000.0;
    }
    QDateTime quando = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!quando.isValid())
        quando = QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!quando.isValid())
        return std::nullopt;
    return SerialeDaData(quando);
}

std::optional<CartellaLetta> decodifica(const QByteArray& dati, QString* errore)
{
    const auto rifiuta = [&](const QString& motivo) -> std::optional<CartellaLetta> {
        if (errore)
            *errore = motivo;
        return std::nullopt;
    };
    Lettore l(dati);
    CartellaLetta cartella;
    cartella.formato = FormatoCartella::Xls;
    const auto modo = l.carattere();
    if (!modo)
        return rifiuta(QStringLiteral("Cartella di lavoro .xls illeggibile"));
    if (*modo == Guasto)
        return rifiuta(QStringLiteral("Cartella di lavoro .xls illeggibile: ") + l.testo().value_or(QString()));
    cartella.sistema1904 = *modo == '4';
    qint64 celle = 0;
    for (;;) {
        const auto tipo = l.carattere();
        if (!tipo)
            return rifiuta(QStringLiteral("Cartella di lavoro .xls illeggibile"));
        if (*tipo == Fine) {
            for (FoglioLetto& f : cartella.fogli)
                f.completa();
            return cartella;
        }
        if (*tipo == Guasto)
            return rifiuta(QStringLiteral("Cartella di lavoro .xls illeggibile: ") + l.testo().value_or(QString()));
        if (*tipo == Foglio) {
            const auto nome = l.testo();
            if (!nome)
                return rifiuta(QStringLiteral("Cartella di lavoro .xls illeggibile"));
            FoglioLetto foglio;
            foglio.nome = *nome;
            cartella.fogli.append(std::move(foglio));
            continue;
        }
        const auto riga = l.n32();
        const auto colonna = l.n32();
        if (!riga || !colonna || cartella.fogli.isEmpty() || *riga < 1 || *riga > quint32(MaxRighe) || *colonna < 1
            || *colonna > quint32(MaxColonne) || ++celle > MassimoCelle)
            return rifiuta(QStringLiteral("Cartella di lavoro .xls illeggibile"));
        CellaLetta c;
        if (*tipo == CellaNumero) {
            const auto n = l.reale();
            if (!n)
                return rifiuta(QStringLiteral("Cartella di lavoro .xls illeggibile"));
            c.tipo = TipoCella::Numero;
            c.numero = *n;
            c.testo = TestoNumeroCella(*n);
        } else {
            const auto t = l.testo();
            if (!t)
                return rifiuta(QStringLiteral("Cartella di lavoro .xls illeggibile"));
            c.tipo = TipoCella::Testo;
            c.testo = *t;
            if (*tipo == CellaData || *tipo == CellaOra) {
                if (const auto s = serialeDaTestoFreexl(*t, *tipo == CellaOra)) {
                    const QString testo = TestoDataCella(*s);
                    if (!testo.isEmpty()) {
                        c.tipo = TipoCella::Data;
                        c.numero = *s;
                        c.testo = testo;
                    }
                }
            }
        }
        cartella.fogli.last().imposta(int(*riga), int(*colonna), std::move(c));
    }
}

} // namespace

std::optional<CartellaLetta> LeggiXls(const QString& percorso, QString* errore)
{
    const auto rifiuta = [&](const QString& motivo) -> std::optional<CartellaLetta> {
        if (errore)
            *errore = motivo;
        return std::nullopt;
    };
    // Loaded here, before the child is made: the child finds it loaded.
    QString motivo;
    if (!LibrerieDisponibili({LibreriaCartelle::Freexl}, &motivo))
        return rifiuta(motivo);
    const QByteArray nome = QFile::encodeName(percorso);
    int tubo[2];
    if (::pipe(tubo) != 0)
        return rifiuta(QStringLiteral("Lettura della cartella .xls non avviata"));
    const pid_t figlio = ::fork();
    if (figlio < 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        return rifiuta(QStringLiteral("Lettura della cartella .xls non avviata"));
    }
    if (figlio == 0) {
        ::close(tubo[0]);
        leggiNelFiglio(nome, tubo[1]);
    }
    ::close(tubo[1]);
    QByteArray dati;
    char blocco[65536];
    bool troppo = false;
    for (;;) {
        const ssize_t n = ::read(tubo[0], blocco, sizeof blocco);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (size_t(dati.size()) + size_t(n) > MassimoTrasferito) {
            troppo = true;
            ::kill(figlio, SIGKILL);
            break;
        }
        dati.append(blocco, n);
    }
    ::close(tubo[0]);
    int stato = 0;
    while (::waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    if (troppo || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
        return rifiuta(QStringLiteral("Cartella di lavoro .xls illeggibile o danneggiata"));
    return decodifica(dati, errore);
}

} // namespace brelta::xlsx
