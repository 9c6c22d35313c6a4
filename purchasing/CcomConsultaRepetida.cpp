// A statement a purchasing run opens once per document, kept with its query component and
// bound again at each opening.
#include "purchasing/CcomConsultaRepetida.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"

namespace compras {

ConsultaRepetida::ConsultaRepetida(QString Sentencia) : m_sentencia(std::move(Sentencia)) {}

ConsultaRepetida::~ConsultaRepetida() = default;

TKRMQuery *ConsultaRepetida::Abrir(const QHash<QString, Variant> &Valores)
{
    if (!m_consulta) {
        m_consulta = std::make_unique<TKRMQuery>(nullptr);
        m_consulta->SetSQLText(m_sentencia);
    }
    m_consulta->Close();
    for (auto v = Valores.cbegin(); v != Valores.cend(); ++v) m_consulta->Parameters().SetValue(v.key(), v.value());
    if (!TModuloDatos::EjecutarQuery(m_consulta.get(), QStringLiteral("Open,Silencio"))) return nullptr;
    return m_consulta.get();
}

void ConsultaRepetida::Cerrar()
{
    if (m_consulta) m_consulta->Close();
}

} // namespace compras
