// TMDNominas: the picker of a contract rebate's kind, the kernel's option picker over a fixed
// list.
#include "personnel/Nomimodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/rtl/Crlf.h"

namespace {

// The kernel's option picker titled Titulo, Ancho wide, over the lines: the line chosen, or
// the empty text when cancelled.
QString Seleccionar(const QString &Titulo, int Ancho, const QStringList &Lineas)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.SeleccionOpciones"));
    const QString parametros = QStringLiteral("Titulo=") + Titulo + kCRLF + QStringLiteral("Formato=0,0,")
                               + QString::number(Ancho) + QStringLiteral(",0") + kCRLF + QStringLiteral("Modo=Normal");
    QString datos;
    for (const QString &linea : Lineas) datos += linea + kCRLF;
    return fGENEINIC->SeleccionOpciones(parametros, datos);
}

} // namespace

QString TMDNominas::SeleccionarTipoBonificacion()
{
    // The kinds the rebate pricing knows, and an empty line for none.
    static const QStringList tipos{
        QStringLiteral("06-Reduccion"),
        QStringLiteral("06-Trabajadores de 59 años de edad y 5 o más años"),
        QStringLiteral("07-Bonificacion"),
        QStringLiteral("07-Bonificacion Maternidad"),
        QStringLiteral("10-Bonificacion Formacion Teorica Presencial"),
        QStringLiteral("11-Bonificacion Formacion Teorica a Distancia"),
        QStringLiteral("12-Bonificación por Ley 19/94 (Registro Canario)+"),
        QStringLiteral("13-Bonificacion Centros Especiales Empleo"),
        QStringLiteral("17-Reduccion CC excepto IT Mayores 65 años"),
        QStringLiteral("20-Bonificacion Ceuta y Melilla"),
        QStringLiteral("22-Programa Fomento Empleo desde 6/2006 (Importe)"),
        QStringLiteral("22-Bonificacion primeros 500 euros"),
        QStringLiteral("23-Bonificacion Plan apoyo al sector Textil"),
        QStringLiteral("25-Exención desempleo hijos < 30 años Autónomos"),
        QStringLiteral("28-Bonificaciones por Exped.Regulacion Empleo"),
        QStringLiteral("29-Reducciones SEA. Contingencias comunes"),
        QStringLiteral("30-Reducciones. SEA Desempleo"),
        QStringLiteral("31-Reducciones RDL-3/2014"),
        QStringLiteral("32-Garantía juvenil"),
        QStringLiteral("33-Bonificación Tutorías"),
        QStringLiteral("34-Tarifa Reducida 500 primeros euros"),
        QStringLiteral("Exoneracion de Cuotas"),
        QString()};
    return Seleccionar(QStringLiteral("Selección de Tipo de Bonificación"), 400, tipos);
}
