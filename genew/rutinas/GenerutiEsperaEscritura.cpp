/*
 * Limits how often a refused write is tried again and keeps a progress text up meanwhile. After
 * undoing the refused unit the caller asks OtraVez, and reports each success through
 * DocumentoEscrito, which lowers the ceiling; the count of tries is never reset between documents.
 */
#include "genew/rutinas/GenerutiEsperaEscritura.h"

#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/DbError.h"

#include <algorithm>

int EsperasEscrituraPorDocumento = 6;

namespace {

const QString kTituloEspera = QStringLiteral("Grabación");
const QString kTextoEspera = QStringLiteral("Esperando a que otro puesto termine de grabar...");
// However many documents remain, a run gives up after this many documents' worth of tries.
constexpr int kDocumentosMaximos = 10;

} // namespace

bool EsEsperaBloqueoEscritura(const QString &Mensaje)
{
    return Mensaje.contains(QLatin1String("Lock request time out period exceeded"), Qt::CaseInsensitive);
}

bool EsEsperaBloqueoEscritura(const std::exception &e)
{
    // The error code identifies the time-out whatever the message's language; other exceptions are
    // judged by their text.
    if (const auto *ole = dynamic_cast<const EOleException *>(&e); ole && ole->ErrorCode() == 1222) return true;
    return EsEsperaBloqueoEscritura(QString::fromUtf8(e.what()));
}

EsperaEscritura::EsperaEscritura(int Documentos) : m_restantes(std::max(1, Documentos)) {}

EsperaEscritura::~EsperaEscritura()
{
    if (!m_mostrado) return;
    // An exception leaving a destructor would end the program.
    try {
        MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    } catch (const std::exception &) {
    }
}

bool EsperaEscritura::OtraVez()
{
    // At 6 tries per document, 3 remaining documents allow 18 tries and 25 allow 60; a negative
    // setting allows none.
    const int maximo = std::max(0, EsperasEscrituraPorDocumento) * std::min(m_restantes, kDocumentosMaximos);
    if (m_esperas >= maximo) return false;
    ++m_esperas;
    MostrarProgreso(m_mostrado ? QString() : QStringLiteral("ON"), kTituloEspera, kTextoEspera, QString::number(m_esperas));
    m_mostrado = true;
    return true;
}

void EsperaEscritura::DocumentoEscrito()
{
    // Stays at 1 or more, so the multiplier in OtraVez never reaches zero.
    if (m_restantes > 1) --m_restantes;
}

QString EsperaEscritura::Motivo(const QString &BloqueoNombrado) const
{
    QString texto = QStringLiteral("Otro puesto mantiene el bloqueo de escritura de la base de datos de la empresa; "
                                   "se ha esperado ")
        + QString::number(m_esperas) + QStringLiteral(" veces a que terminara de grabar.");
    if (!BloqueoNombrado.isEmpty())
        texto += QStringLiteral(" Bloqueo del proceso: \"") + BloqueoNombrado + QStringLiteral("\".");
    return texto;
}
