#pragma once
// A zip archive opened through libzip: entries read whole, replaced or removed. Changes
// reach the disk only on salva(), which writes the whole archive to a temporary file in
// the archive's own folder and renames it over the archive: the archive is the old one or
// the new one, never half of one. Entries left alone keep their stored (compressed) bytes.
// What the archive inflates can be bounded over all its reads together, so that a small
// file of many entries cannot make the program inflate without end.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>

struct zip;

namespace brelta::xlsx {

// The largest entry read whole: a workbook part past it (or one whose header claims so) is
// refused rather than allocated.
inline constexpr qint64 MassimoVoceZip = 128LL * 1024 * 1024;

class ArchivioZip {
public:
    ArchivioZip() = default;
    ~ArchivioZip();
    ArchivioZip(const ArchivioZip&) = delete;
    ArchivioZip& operator=(const ArchivioZip&) = delete;

    // Opens an existing archive; sola lettura refuses any change. False, with the reason
    // in errore(), when the file is missing or not a zip archive, or libzip is missing.
    bool apri(const QString& percorso, bool solaLettura);
    // Opens an archive held in memory, for reading only (the bytes are copied).
    bool apriDati(const QByteArray& dati);
    bool aperto() const { return archivio_ != nullptr; }

    // Whether an entry of that exact name exists.
    bool contiene(const QString& nome) const;
    // The entry's uncompressed size as the archive gives it; nothing when it is missing.
    std::optional<qint64> dimensione(const QString& nome) const;
    // The entry's bytes, uncompressed; nothing when it is missing or unreadable, or when
    // its size is above massimo or above what is left of the bound on the whole archive.
    std::optional<QByteArray> leggi(const QString& nome, qint64 massimo = MassimoVoceZip);
    // The entry as a stream inflated as it is read, for QXmlStreamReader and the like;
    // nullptr when it is missing or its size is above massimo. Its reads stop with an error
    // at its declared size and at the bound on the whole archive. It must be gone before
    // the archive is closed.
    std::unique_ptr<QIODevice> flusso(const QString& nome, qint64 massimo = MassimoVoceZip);

    // Bounds what the archive may inflate from now on, all reads together (every byte of
    // every entry read, whole or as a stream); past it a read fails and oltreMassimo()
    // holds. Negative: no bound beyond each entry's own.
    void impostaMassimoEspanso(qint64 massimo);
    qint64 espansi() const { return espansi_; }
    bool oltreMassimo() const { return oltreMassimo_; }
    // Replaces the entry's bytes, or adds the entry when it is missing (compressed).
    bool scrivi(const QString& nome, const QByteArray& dati);
    // Removes the entry; true when it is gone (also when it never was).
    bool elimina(const QString& nome);

    // Writes the changes and closes; nothing is written when there were none. False, with
    // the archive on disk untouched, when the write failed.
    bool salva();
    // Closes without writing.
    void chiudi();

    QString errore() const { return errore_; }

private:
    friend class FlussoVoce;
    bool segnaErrore(const QString& cosa);
    // Counts n bytes inflated (giaEspansi) or about to be; false, with the error set, when
    // they pass the bound.
    bool conta(qint64 n, bool giaEspansi);

    zip* archivio_ = nullptr;
    QString errore_;
    qint64 massimoEspanso_ = -1;
    qint64 espansi_ = 0;
    bool oltreMassimo_ = false;
};

} // namespace brelta::xlsx
