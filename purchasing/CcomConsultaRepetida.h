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

    // The query opened silently on the company database with Valores bound, until the next
    // opening or Cerrar; null when the statement cannot run.
    TKRMQuery *Abrir(const QHash<QString, Variant> &Valores);
    // Lets the rows read go.
    void Cerrar();

private:
    QString m_sentencia;
    std::unique_ptr<TKRMQuery> m_consulta;
};

// Closes a kept statement's query when the reading of its rows ends, however it ends.
class LecturaRepetida
{
public:
    LecturaRepetida(ConsultaRepetida &Consulta, const QHash<QString, Variant> &Valores)
        : m_consulta(Consulta), m_abierta(Consulta.Abrir(Valores))
    {
    }
    ~LecturaRepetida() { m_consulta.Cerrar(); }
    LecturaRepetida(const LecturaRepetida &) = delete;
    LecturaRepetida &operator=(const LecturaRepetida &) = delete;

    TKRMQuery *operator->() const { return m_abierta; }
    TKRMQuery &operator*() const { return *m_abierta; }
    explicit operator bool() const { return m_abierta != nullptr; }

private:
    ConsultaRepetida &m_consulta;
    TKRMQuery *m_abierta;
};

} // namespace compras
