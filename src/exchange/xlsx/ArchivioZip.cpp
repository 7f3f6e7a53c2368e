/*
 * Wraps a libzip archive for reading and writing workbook parts, one open archive at a time; apri
 * and apriDati close any previous one first. On failure, methods leave a text in errore_ and
 * return false, nullopt or nullptr. Reads are checked against a per-entry limit and against a
 * bound on the total inflated bytes, set by impostaMassimoEspanso and counted by conta, both for
 * whole reads in leggi and for streamed entries through FlussoVoce. Writes made by scrivi and
 * elimina are only staged: they reach disk at salva, while chiudi and the destructor discard them.
 */
#include "exchange/xlsx/ArchivioZip.h"

#include "exchange/xlsx/LibrerieCartelle.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace brelta::xlsx {

// An entry read as a stream: inflated a block at a time, counted against the archive's bound,
// and stopped when it inflates to more than its declared size.
class FlussoVoce : public QIODevice {
public:
    FlussoVoce(ArchivioZip& archivio, zip_file_t* file, qint64 dimensione, const QString& nome)
        : archivio_(archivio), file_(file), dimensione_(dimensione), nome_(nome)
    {
        // Unbuffered, so each read reaches readData directly and the counts match exactly what
        // libzip delivered.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // The stream owns the entry handle and closes it. It also holds a reference to the archive, so
    // it must not outlive the ArchivioZip that made it.
    ~FlussoVoce() override { zip_fclose(file_); }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return finito_; }

protected:
    qint64 readData(char* dati, qint64 massimo) override
    {
        // Once the stream has ended or failed, every later read gives 0 or -1 again.
        if (finito_)
            return guasto_ ? -1 : 0;
        // One byte past the declared size is asked for, to tell an entry that inflates to more.
        const qint64 chiesti = std::min(massimo, dimensione_ - letti_ + 1);
        // Example: with 100 bytes declared and 100 already read, 1 byte is asked for; if libzip
        // returns it, letti_ becomes 101 and the stream fails as longer than declared.
        const zip_int64_t n = chiesti > 0 ? zip_fread(file_, dati, zip_uint64_t(chiesti)) : 0;
        if (n < 0)
            return guasto(archivio_.segnaErrore(nome_));
        // At the end of the data, an entry that gave fewer bytes than it declared is treated as an
        // error.
        if (n == 0) {
            finito_ = true;
            if (letti_ != dimensione_)
                return guasto(archivio_.segnaErrore(nome_));
            return 0;
        }
        letti_ += n;
        if (letti_ > dimensione_) {
            archivio_.errore_ = nome_ + QStringLiteral(": più lunga di quanto dichiara");
            return guasto(false);
        }
        // Each block is added to the archive-wide total, so crossing the bound fails this stream.
        if (!archivio_.conta(n, true))
            return guasto(false);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // The bool argument is ignored; it lets a setter such as segnaErrore be passed straight in.
    // The archive's error text is copied into the device's errorString.
    qint64 guasto(bool)
    {
        finito_ = true;
        guasto_ = true;
        setErrorString(archivio_.errore());
        return -1;
    }

    ArchivioZip& archivio_;
    zip_file_t* file_;
    qint64 dimensione_;
    QString nome_;
    qint64 letti_ = 0;
    bool finito_ = false;
    bool guasto_ = false;
};

ArchivioZip::~ArchivioZip()
{
    chiudi();
}

bool ArchivioZip::segnaErrore(const QString& cosa)
{
    // Adds libzip's archive error only while an archive is open. It always returns false, so
    // callers can return its result directly.
    errore_ = archivio_ ? cosa + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(archivio_)) : cosa;
    return false;
}

bool ArchivioZip::apri(const QString& percorso, bool solaLettura)
{
    // Any archive already open is discarded together with its unsaved changes.
    chiudi();
    errore_.clear();
    if (!LibrerieDisponibili({LibreriaCartelle::Zip}, &errore_))
        return false;
    int codice = 0;
    const QByteArray nome = percorso.toLocal8Bit();
    // Without ZIP_CREATE the file must already exist, even when the archive is opened for writing.
    archivio_ = zip_open(nome.constData(), solaLettura ? ZIP_RDONLY : 0, &codice);
    if (!archivio_) {
        // zip_open reports only a numeric code, which is turned into text through a temporary
        // zip_error_t.
        zip_error_t e;
        zip_error_init_with_code(&e, codice);
        errore_ = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return false;
    }
    return true;
}

bool ArchivioZip::apriDati(const QByteArray& dati)
{
    chiudi();
    errore_.clear();
    if (!LibrerieDisponibili({LibreriaCartelle::Zip}, &errore_))
        return false;
    zip_error_t e;
    zip_error_init(&e);
    // libzip keeps reading the buffer while the archive is open: hand it a copy it frees.
    void* copia = std::malloc(static_cast<size_t>(dati.size()) + 1);
    if (!copia)
        return segnaErrore(QStringLiteral("memoria"));
    if (!dati.isEmpty())
        std::memcpy(copia, dati.constData(), static_cast<size_t>(dati.size()));
    // freep 1 hands the copy to the source; if creating the source fails, the copy is still ours
    // and is freed by hand.
    zip_source_t* sorgente = zip_source_buffer_create(copia, static_cast<zip_uint64_t>(dati.size()), 1, &e);
    if (!sorgente) {
        std::free(copia);
        errore_ = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return false;
    }
    archivio_ = zip_open_from_source(sorgente, ZIP_RDONLY, &e);
    if (!archivio_) {
        // When the open fails, the source is still ours, and freeing it also frees the copy.
        zip_source_free(sorgente);
        errore_ = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return false;
    }
    zip_error_fini(&e);
    return true;
}

bool ArchivioZip::contiene(const QString& nome) const
{
    return archivio_ && zip_name_locate(archivio_, nome.toUtf8().constData(), 0) >= 0;
}

std::optional<qint64> ArchivioZip::dimensione(const QString& nome) const
{
    if (!archivio_)
        return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    // A missing entry, an unknown size or a size that does not fit a qint64 gives nullopt and
    // leaves errore_ unchanged.
    if (zip_stat(archivio_, nome.toUtf8().constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)
        || st.size > zip_uint64_t(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return qint64(st.size);
}

void ArchivioZip::impostaMassimoEspanso(qint64 massimo)
{
    // Setting a new bound restarts the count; a negative bound disables the check.
    massimoEspanso_ = massimo;
    espansi_ = 0;
    oltreMassimo_ = false;
}

bool ArchivioZip::conta(qint64 n, bool giaEspansi)
{
    // With giaEspansi true, n is added to the total and then checked. With it false, the code only
    // tests whether n more bytes would fit. Example: with a 10 MB bound and 9 MB counted, a 2 MB
    // test fails and the message reports the bound in whole MB.
    if (giaEspansi)
        espansi_ += n;
    if (massimoEspanso_ >= 0 && espansi_ + (giaEspansi ? 0 : n) > massimoEspanso_) {
        oltreMassimo_ = true;
        errore_ = QStringLiteral("contenuto espanso oltre %1 MB").arg(massimoEspanso_ / (1024 * 1024));
        return false;
    }
    return true;
}

std::unique_ptr<QIODevice> ArchivioZip::flusso(const QString& nome, qint64 massimo)
{
    const std::optional<qint64> dim = dimensione(nome);
    if (!dim)
        return nullptr;
    // A negative massimo refuses every entry. Only the declared size is checked here; the stream
    // enforces the real one.
    if (massimo < 0 || *dim > massimo) {
        errore_ = nome + QStringLiteral(": troppo grande");
        return nullptr;
    }
    zip_file_t* f = zip_fopen(archivio_, nome.toUtf8().constData(), 0);
    if (!f) {
        segnaErrore(nome);
        return nullptr;
    }
    return std::make_unique<FlussoVoce>(*this, f, *dim, nome);
}

std::optional<QByteArray> ArchivioZip::leggi(const QString& nome, qint64 massimo)
{
    if (!archivio_)
        return std::nullopt;
    const QByteArray n = nome.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archivio_, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    if (massimo < 0 || st.size > static_cast<zip_uint64_t>(massimo)) {
        errore_ = nome + QStringLiteral(": troppo grande");
        return std::nullopt;
    }
    // An entry larger than what is left of the bound is refused before it is inflated.
    if (!conta(qint64(st.size), false))
        return std::nullopt;
    zip_file_t* f = zip_fopen(archivio_, n.constData(), 0);
    if (!f) {
        segnaErrore(nome);
        return std::nullopt;
    }
    QByteArray dati;
    dati.resize(static_cast<qsizetype>(st.size));
    // The whole entry is read in one call, and the handle is closed before the result is checked.
    const zip_int64_t letti = st.size ? zip_fread(f, dati.data(), st.size) : 0;
    zip_fclose(f);
    // Only the bytes actually inflated are counted; a short read is reported as an error.
    if (letti > 0)
        conta(letti, true);
    if (letti < 0 || static_cast<zip_uint64_t>(letti) != st.size) {
        segnaErrore(nome);
        return std::nullopt;
    }
    return dati;
}

bool ArchivioZip::scrivi(const QString& nome, const QByteArray& dati)
{
    if (!archivio_)
        return false;
    // libzip keeps the buffer until the archive is written: hand it a copy it frees.
    void* copia = std::malloc(static_cast<size_t>(dati.size()) + 1);
    if (!copia)
        return segnaErrore(nome);
    if (!dati.isEmpty())
        std::memcpy(copia, dati.constData(), static_cast<size_t>(dati.size()));
    // freep 1 gives the copy to the source; until zip_file_add succeeds, the source, and with it
    // the copy, remain ours.
    zip_source_t* sorgente = zip_source_buffer(archivio_, copia, static_cast<zip_uint64_t>(dati.size()), 1);
    if (!sorgente) {
        std::free(copia);
        return segnaErrore(nome);
    }
    const zip_int64_t indice = zip_file_add(archivio_, nome.toUtf8().constData(), sorgente,
                                            ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (indice < 0) {
        zip_source_free(sorgente);
        return segnaErrore(nome);
    }
    // Deflate is used at the library's default level, and the result of the call is not checked.
    zip_set_file_compression(archivio_, static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, 0);
    return true;
}

bool ArchivioZip::elimina(const QString& nome)
{
    if (!archivio_)
        return false;
    const zip_int64_t indice = zip_name_locate(archivio_, nome.toUtf8().constData(), 0);
    // Removing an entry that does not exist counts as success.
    if (indice < 0)
        return true;
    if (zip_delete(archivio_, static_cast<zip_uint64_t>(indice)) != 0)
        return segnaErrore(nome);
    return true;
}

bool ArchivioZip::salva()
{
    if (!archivio_)
        return false;
    // zip_close writes every staged change. On failure the handle is discarded, so the archive
    // ends up closed either way and the changes are lost.
    if (zip_close(archivio_) != 0) {
        segnaErrore(QStringLiteral("scrittura"));
        zip_discard(archivio_);
        archivio_ = nullptr;
        return false;
    }
    archivio_ = nullptr;
    return true;
}

void ArchivioZip::chiudi()
{
    // Discarding closes without writing, so staged changes are dropped.
    if (archivio_)
        zip_discard(archivio_);
    archivio_ = nullptr;
}

} // namespace brelta::xlsx
