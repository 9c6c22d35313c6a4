#pragma once
// While it lives, the search path holds only an empty folder: LibreOffice (like any other
// program looked up by name) cannot be found.
#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

class SinLibreOffice
{
public:
    SinLibreOffice() : m_path(qgetenv("PATH")) { qputenv("PATH", m_vacia.path().toLocal8Bit()); }
    ~SinLibreOffice() { qputenv("PATH", m_path); }
    SinLibreOffice(const SinLibreOffice &) = delete;
    SinLibreOffice &operator=(const SinLibreOffice &) = delete;

private:
    QByteArray m_path;
    QTemporaryDir m_vacia;
};
