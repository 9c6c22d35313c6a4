#pragma once
// A statement a purchasing run opens once per document with other values: one query component
// kept for the run and opened again with its ":Name" parameters bound, so that its text, its
// translation and its fields serve every document. Each opening reads the rows as the server
// holds them then.
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QString>

#include <memory>

class TKRMQuery;

namespace compras {

class ConsultaRepetida
{
public:
    explicit ConsultaRepetida(QString Sentencia);
    ~ConsultaRepetida();
    ConsultaRepetida(const ConsultaRepetida &) = delete;
    ConsultaRepetida &operator=(const ConsultaRepetida &) = delete;

    // The query opened silently on the company database with Valores bound (the rows of the
    // last opening held until the next one); null when the statement cannot run.
    TKRMQuery *Abrir(const QHash<QString, Variant> &Valores);

private:
    class Consulta;
    QString m_sentencia;
    std::unique_ptr<Consulta> m_consulta;
};

// The rows of one opening of a kept statement, read where they are needed.
class LecturaRepetida
{
public:
    LecturaRepetida(ConsultaRepetida &Consulta, const QHash<QString, Variant> &Valores) : m_abierta(Consulta.Abrir(Valores)) {}
    LecturaRepetida(const LecturaRepetida &) = delete;
    LecturaRepetida &operator=(const LecturaRepetida &) = delete;

    TKRMQuery *operator->() const { return m_abierta; }
    TKRMQuery &operator*() const { return *m_abierta; }
    explicit operator bool() const { return m_abierta != nullptr; }

private:
    TKRMQuery *m_abierta;
};

} // namespace compras
