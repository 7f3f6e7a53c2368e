#pragma once
// A file that hands out a few bytes a read, as a pipe or a slow disk may; its last read fails
// when guasto. Header-only, so that the fuzz targets use it too.
#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <utility>

namespace brelta::test {

class FileAPezzi : public QIODevice {
public:
    FileAPezzi(QByteArray dati, qint64 pezzo, bool guasto = false)
        : dati_(std::move(dati)), pezzo_(std::max<qint64>(1, pezzo)), guasto_(guasto)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* dati, qint64 massimo) override
    {
        if (pos_ == dati_.size())
            return guasto_ ? -1 : 0;
        const qint64 n = std::min({massimo, pezzo_, dati_.size() - pos_});
        std::memcpy(dati, dati_.constData() + pos_, size_t(n));
        pos_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray dati_;
    qint64 pezzo_;
    bool guasto_;
    qint64 pos_ = 0;
};

} // namespace brelta::test
