// The workbook libraries (libzip, freexl, libxlsxwriter, with the cryptography and compression
// libraries they bring) are loaded the first time a workbook is read or written, not when the
// program starts: the program is not linked to them. Each function the program calls is
// defined here with the library's own declaration and passes its arguments on to the
// library's function, looked up once.
//
// Every workbook operation asks LibrerieDisponibili for the libraries it needs before it calls
// any of them, and refuses itself with the reason when one is missing; the end of the program
// in a function below is only a guard for a call that skipped that question.
#include "exchange/xlsx/LibrerieCartelle.h"

#include <freexl.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <QtGlobal>

#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <mutex>

// Every function the program calls, by library: its type, name, parameters and the arguments
// passed on.
#define BRELTA_FUNZIONI_DIFFERITE(X) \
    X(Zip, int, zip_close, (zip_t* a), (a)) \
    X(Zip, int, zip_delete, (zip_t* a, zip_uint64_t b), (a, b)) \
    X(Zip, void, zip_discard, (zip_t* a), (a)) \
    X(Zip, void, zip_error_fini, (zip_error_t* a), (a)) \
    X(Zip, void, zip_error_init, (zip_error_t* a), (a)) \
    X(Zip, void, zip_error_init_with_code, (zip_error_t* a, int b), (a, b)) \
    X(Zip, const char*, zip_error_strerror, (zip_error_t* a), (a)) \
    X(Zip, int, zip_fclose, (zip_file_t* a), (a)) \
    X(Zip, zip_int64_t, zip_file_add, (zip_t* a, const char* b, zip_source_t* c, zip_flags_t d), (a, b, c, d)) \
    X(Zip, int, zip_file_replace, (zip_t* a, zip_uint64_t b, zip_source_t* c, zip_flags_t d), (a, b, c, d)) \
    X(Zip, zip_file_t*, zip_fopen, (zip_t* a, const char* b, zip_flags_t c), (a, b, c)) \
    X(Zip, zip_int64_t, zip_fread, (zip_file_t* a, void* b, zip_uint64_t c), (a, b, c)) \
    X(Zip, const char*, zip_get_name, (zip_t* a, zip_uint64_t b, zip_flags_t c), (a, b, c)) \
    X(Zip, zip_int64_t, zip_get_num_entries, (zip_t* a, zip_flags_t b), (a, b)) \
    X(Zip, zip_int64_t, zip_name_locate, (zip_t* a, const char* b, zip_flags_t c), (a, b, c)) \
    X(Zip, zip_t*, zip_open, (const char* a, int b, int* c), (a, b, c)) \
    X(Zip, zip_t*, zip_open_from_source, (zip_source_t* a, int b, zip_error_t* c), (a, b, c)) \
    X(Zip, int, zip_set_file_compression, (zip_t* a, zip_uint64_t b, zip_int32_t c, zip_uint32_t d), (a, b, c, d)) \
    X(Zip, zip_source_t*, zip_source_buffer, (zip_t* a, const void* b, zip_uint64_t c, int d), (a, b, c, d)) \
    X(Zip, zip_source_t*, zip_source_buffer_create, (const void* a, zip_uint64_t b, int c, zip_error_t* d), (a, b, c, d)) \
    X(Zip, void, zip_source_free, (zip_source_t* a), (a)) \
    X(Zip, int, zip_stat, (zip_t* a, const char* b, zip_flags_t c, zip_stat_t* d), (a, b, c, d)) \
    X(Zip, void, zip_stat_init, (zip_stat_t* a), (a)) \
    X(Zip, const char*, zip_strerror, (zip_t* a), (a)) \
    X(Freexl, int, freexl_open, (const char* a, const void** b), (a, b)) \
    X(Freexl, int, freexl_close, (const void* a), (a)) \
    X(Freexl, int, freexl_get_info, (const void* a, unsigned short b, unsigned int* c), (a, b, c)) \
    X(Freexl, int, freexl_get_worksheet_name, (const void* a, unsigned short b, const char** c), (a, b, c)) \
    X(Freexl, int, freexl_select_active_worksheet, (const void* a, unsigned short b), (a, b)) \
    X(Freexl, int, freexl_worksheet_dimensions, (const void* a, unsigned int* b, unsigned short* c), (a, b, c)) \
    X(Freexl, int, freexl_get_cell_value, (const void* a, unsigned int b, unsigned short c, FreeXL_CellValue* d), (a, b, c, d)) \
    X(Xlsxwriter, lxw_workbook*, workbook_new, (const char* a), (a)) \
    X(Xlsxwriter, lxw_worksheet*, workbook_add_worksheet, (lxw_workbook* a, const char* b), (a, b)) \
    X(Xlsxwriter, lxw_format*, workbook_add_format, (lxw_workbook* a), (a)) \
    X(Xlsxwriter, lxw_error, workbook_close, (lxw_workbook* a), (a)) \
    X(Xlsxwriter, void, format_set_bold, (lxw_format* a), (a)) \
    X(Xlsxwriter, void, format_set_num_format, (lxw_format* a, const char* b), (a, b)) \
    X(Xlsxwriter, lxw_error, worksheet_write_number, (lxw_worksheet* a, lxw_row_t b, lxw_col_t c, double d, lxw_format* e), (a, b, c, d, e)) \
    X(Xlsxwriter, lxw_error, worksheet_write_string, (lxw_worksheet* a, lxw_row_t b, lxw_col_t c, const char* d, lxw_format* e), (a, b, c, d, e)) \
    X(Xlsxwriter, lxw_error, worksheet_write_boolean, (lxw_worksheet* a, lxw_row_t b, lxw_col_t c, int d, lxw_format* e), (a, b, c, d, e)) \
    X(Xlsxwriter, lxw_error, worksheet_write_datetime, (lxw_worksheet* a, lxw_row_t b, lxw_col_t c, lxw_datetime* d, lxw_format* e), (a, b, c, d, e)) \
    X(Xlsxwriter, lxw_error, worksheet_write_rich_string, (lxw_worksheet* a, lxw_row_t b, lxw_col_t c, lxw_rich_string_tuple* d[], lxw_format* e), (a, b, c, d, e)) \
    X(Xlsxwriter, uint32_t, lxw_name_to_row, (const char* a), (a)) \
    X(Xlsxwriter, uint16_t, lxw_name_to_col, (const char* a), (a))

namespace brelta::xlsx {

namespace {

struct Libreria {
    const char* nome;               // as the messages name it
    const char* soname;             // the file it is loaded from
    QByteArray file;                // the tests' file in its place, "" for none
    std::atomic<void*> caricata{nullptr};
};

Libreria& libreria(LibreriaCartelle l)
{
    static Libreria librerie[] = {{"libzip", BRELTA_LIBRERIA_ZIP, {}, {}},
                                  {"freexl", BRELTA_LIBRERIA_FREEXL, {}, {}},
                                  {"libxlsxwriter", BRELTA_LIBRERIA_XLSXWRITER, {}, {}}};
    return librerie[static_cast<int>(l)];
}

struct Funzione {
    LibreriaCartelle libreria;
    const char* nome;
};
#define BRELTA_NOME_FUNZIONE(libreria, tipo, nome, parametri, argomenti) {LibreriaCartelle::libreria, #nome},
const Funzione funzioni[] = {BRELTA_FUNZIONI_DIFFERITE(BRELTA_NOME_FUNZIONE)};
#undef BRELTA_NOME_FUNZIONE

std::mutex& mutexLibrerie()
{
    static std::mutex m;
    return m;
}

// The library, loaded when it is not yet; nullptr, with the reason in errore, when it cannot
// be. A failure is not kept: the next request tries again (the package may be installed since).
void* carica(Libreria& l, QString* errore)
{
    if (void* h = l.caricata.load(std::memory_order_acquire))
        return h;
    const std::lock_guard blocco(mutexLibrerie());
    if (void* h = l.caricata.load(std::memory_order_acquire))
        return h;
    const QByteArray file = l.file.isEmpty() ? QByteArray(l.soname) : l.file;
    const auto manca = [&](const QString& motivo) -> void* {
        if (errore)
            *errore = QStringLiteral("Libreria %1 non disponibile: %2").arg(QLatin1String(l.nome), motivo);
        return nullptr;
    };
    void* h = ::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        return manca(QString::fromLocal8Bit(::dlerror()));
    // A library of another version may lack a function: it is missing as a whole.
    for (const Funzione& f : funzioni)
        if (&libreria(f.libreria) == &l && !::dlsym(h, f.nome))
            return manca(QStringLiteral("funzione %1 mancante").arg(QLatin1String(f.nome)));
    l.caricata.store(h, std::memory_order_release);
    return h;
}

// For the functions below: every path of the program has asked for the library first.
void* perFunzione(LibreriaCartelle l)
{
    QString motivo;
    void* h = carica(libreria(l), &motivo);
    if (!h)
        qFatal("%s", qUtf8Printable(motivo));
    return h;
}

} // namespace

bool LibrerieDisponibili(std::initializer_list<LibreriaCartelle> librerie, QString* errore)
{
    for (const LibreriaCartelle l : librerie)
        if (!carica(libreria(l), errore))
            return false;
    return true;
}

void impostaFileLibreria(LibreriaCartelle l, const QByteArray& file)
{
    Libreria& lib = libreria(l);
    const std::lock_guard blocco(mutexLibrerie());
    lib.file = file;
    // Looked up again at the next request; a loaded library stays loaded for the functions
    // already bound to it.
    lib.caricata.store(nullptr, std::memory_order_release);
}

} // namespace brelta::xlsx

namespace {

template <typename F>
F funzione(void* libreria, const char* nome)
{
    void* indirizzo = ::dlsym(libreria, nome);
    if (!indirizzo)
        qFatal("Funzione %s non trovata nella libreria", nome);
    F f;
    static_assert(sizeof f == sizeof indirizzo);
    std::memcpy(&f, &indirizzo, sizeof f);
    return f;
}

} // namespace

// The definition has the header's declaration; the library's function has the same type.
#define BRELTA_DIFFERITA(libreria, tipo, nome, parametri, argomenti)                                          \
    extern "C" tipo nome parametri                                                                           \
    {                                                                                                        \
        static const auto reale =                                                                            \
            funzione<decltype(&nome)>(brelta::xlsx::perFunzione(brelta::xlsx::LibreriaCartelle::libreria), #nome); \
        return reale argomenti;                                                                              \
    }

BRELTA_FUNZIONI_DIFFERITE(BRELTA_DIFFERITA)
