// Currencies: the rows of MONEDA by code, amounts at an exchange rate, the decimals of prices,
// debit and credit amount texts and amounts in words. Every conversion of an amount between
// currencies in the system is ValorAlCambio; callers never multiply or divide by a rate.
//
// The look-ups take the code as an integer, so no text of the caller reaches SQL, and they
// only read: a currency row being edited through the module's table keeps its changes.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/modulo/GenemoduTablaIniciada.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiImporteLetra.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <memory>

using namespace genemodu;

namespace {

// What a currency row holds; a code that no row has reads as all zero and empty. `leida`
// tells that the table could be searched, so that a missing row is known to be missing.
struct FilaMoneda
{
    bool leida = false;
    bool existe = false;
    int decimales = 0;
    double cambio = 0;
    QString abreviatura;
    QString descripcion;
};

FilaMoneda LeerFila(const TDataSet &tabla)
{
    FilaMoneda fila;
    fila.existe = true;
    if (const TField *f = tabla.FindField(QStringLiteral("Decimales"))) fila.decimales = f->AsInteger();
    if (const TField *f = tabla.FindField(QStringLiteral("Cambio"))) fila.cambio = f->AsFloat();
    if (const TField *f = tabla.FindField(QStringLiteral("Abreviatura"))) fila.abreviatura = f->AsString();
    if (const TField *f = tabla.FindField(QStringLiteral("Descripcion"))) fila.descripcion = f->AsString();
    return fila;
}

// The row of the code in a table kept open as AbrirEIniciarTablaOK leaves it (browsing, not
// filtered, in primary order, without range), read again from the server by its key: what
// other connections changed in it shows. False when the table is not so, or the row is not
// among the rows it read or is gone since: the caller opens it again.
bool FilaActualEnTablaAbierta(TKRMTable *tabla, int codigo)
{
    return TablaComoIniciada(tabla) && tabla->FindKey({Variant(codigo)}) && tabla->RefrescarRegistro();
}

// The row of the code through the module's table Moneda, which is left on it. While that
// table is editing a row, a second table on MONEDA answers, so that nothing is posted.
// MONEDA.Codigo is a small integer: a code outside its range has no row. The table stays open
// between look-ups; a code it does not hold opens it again, so a currency added since is found.
FilaMoneda BuscarMoneda(TModuloDatos &modulo, int codigo)
{
    TKRMTable *moneda = modulo.Moneda;
    if (!moneda || moneda->TableName().isEmpty()) return {};
    if (codigo < std::numeric_limits<qint16>::min() || codigo > std::numeric_limits<qint16>::max()) {
        FilaMoneda ninguna;
        ninguna.leida = true;
        return ninguna;
    }
    try {
        std::unique_ptr<TKRMTable> segunda;
        TKRMTable *tabla = moneda;
        if (moneda->Active() && moneda->State() != TDataSetState::dsBrowse) {
            segunda.reset(SegundaTabla(&modulo, moneda));
            tabla = segunda.get();
        }
        FilaMoneda fila;
        if (FilaActualEnTablaAbierta(tabla, codigo)) {
            fila = LeerFila(*tabla);
            fila.leida = true;
            return fila;
        }
        if (!modulo.AbrirEIniciarTablaOK(tabla)) return {};
        if (tabla->FindKey({Variant(codigo)})) fila = LeerFila(*tabla);
        fila.leida = true;
        return fila;
    } catch (const std::exception &) {
        return {};
    }
}

// The decimals of "DecimalesMoneda=" in the options, when they are a whole number.
int DecimalesDeOpciones(const QString &opciones)
{
    static const QString kOpcion = QStringLiteral("DecimalesMoneda=");
    if (!opciones.contains(kOpcion)) return DecimalesMonedaBase;
    bool ok = false;
    const int decimales = ValorOpcion(opciones, kOpcion).trimmed().toInt(&ok);
    return ok ? decimales : DecimalesMonedaBase;
}

// A number's words agree with the masculine noun after them: "UNO" becomes "UN" and
// "VEINTIUNO" "VEINTIÚN" (the feminine "UNA" and "VEINTIUNA" likewise).
QString ConcordarConNombre(const QString &palabras)
{
    QStringList lista = palabras.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < lista.size(); ++i) {
        QString &palabra = lista[i];
        palabra.replace(QLatin1String("CIENTAS"), QLatin1String("CIENTOS"));
        const bool ultima = i == lista.size() - 1;
        if (palabra == QLatin1String("UNA") || (ultima && palabra == QLatin1String("UNO")))
            palabra = QStringLiteral("UN");
        else if (palabra == QLatin1String("VEINTIUNA") || (ultima && palabra == QLatin1String("VEINTIUNO")))
            palabra = QStringLiteral("VEINTIÚN");
    }
    return lista.join(u' ');
}

bool EsEuro(const QString &abreviatura)
{
    const QString a = abreviatura.trimmed();
    return a.compare(QLatin1String("EUR"), Qt::CaseInsensitive) == 0 || a == QStringLiteral("€");
}

} // namespace

int TModuloDatos::DecimalesMoneda(int CodigoMoneda)
{
    const FilaMoneda fila = BuscarMoneda(*this, CodigoMoneda);
    return fila.existe ? fila.decimales : DecimalesMonedaBase;
}

bool TModuloDatos::AvisarMonedaInexistente(int CodigoMoneda)
{
    const FilaMoneda fila = BuscarMoneda(*this, CodigoMoneda);
    if (!fila.leida || fila.existe) return false;
    MensajeSegunSilencio(QStringLiteral("¡No existe la moneda %1! Los importes se calculan con los %2 decimales de la moneda base.")
                             .arg(CodigoMoneda)
                             .arg(DecimalesMonedaBase));
    return true;
}

double TModuloDatos::CambioMoneda(int CodigoMoneda)
{
    return BuscarMoneda(*this, CodigoMoneda).cambio;
}

QString TModuloDatos::AbreviaturaMoneda(int CodigoMoneda)
{
    return BuscarMoneda(*this, CodigoMoneda).abreviatura;
}

QString TModuloDatos::DescripcionMoneda(int CodigoMoneda)
{
    return BuscarMoneda(*this, CodigoMoneda).descripcion;
}

int TModuloDatos::DecimalesPrecio()
{
    // "PlantillaNumerica2=#,##0.0000 Precio,Coste": the mask's characters after its point.
    const QString valor = ObtenerValorParametro(QStringLiteral("PlantillaNumerica2"),
                                                ValorParamGenerales(QStringLiteral("PlantillaNumericaExt")));
    const QString mascara = valor.section(u';', 0, 0);
    const qsizetype punto = mascara.indexOf(u'.');
    if (punto < 0) return 2;
    const QString decimales = mascara.mid(punto + 1).section(u'.', 0, 0).section(u' ', 0, 0);
    return std::max<int>(2, int(decimales.size()));
}

double TModuloDatos::ValorAlCambio(double Valor, double Cambio, const QString &Opciones)
{
    const long double cambio = Cambio == 0 ? 1.0L : static_cast<long double>(Cambio);
    const bool invertido = ValorParamGenerales(QStringLiteral("TipoCambioInvertido")).trimmed() == QLatin1String("SI");
    const long double resultado = invertido ? Valor / cambio : Valor * cambio;
    if (Opciones.contains(QLatin1String("SinRedondeo"))) return static_cast<double>(resultado);
    return RedondearDecimales(DecimalesDeOpciones(Opciones), resultado);
}

double TModuloDatos::ValorEntreCambios(double Valor, double CambioAnterior, double CambioNuevo, const QString &Opciones)
{
    const long double anterior = CambioAnterior == 0 ? 1.0L : static_cast<long double>(CambioAnterior);
    const long double nuevo = CambioNuevo == 0 ? 1.0L : static_cast<long double>(CambioNuevo);
    const bool invertido = ValorParamGenerales(QStringLiteral("TipoCambioInvertido")).trimmed() == QLatin1String("SI");
    const long double resultado = invertido ? Valor * anterior / nuevo : Valor * nuevo / anterior;
    if (Opciones.contains(QLatin1String("SinRedondeo"))) return static_cast<double>(resultado);
    return RedondearDecimales(DecimalesDeOpciones(Opciones), resultado);
}

QString TModuloDatos::ExpresionValorAlCambio(const QString &Valor, const QString &Cambio) const
{
    const bool invertido = ValorParamGenerales(QStringLiteral("TipoCambioInvertido")).trimmed() == QLatin1String("SI");
    return u'(' + Valor + (invertido ? QStringLiteral(" / ") : QStringLiteral(" * ")) + QStringLiteral("(CASE WHEN ") + Cambio
        + QStringLiteral(" IS NULL OR ") + Cambio + QStringLiteral(" = 0 THEN 1 ELSE ") + Cambio + QStringLiteral(" END))");
}

QString TModuloDatos::ConversionAMonedaAlternativa(const QString &Valor, const QString &)
{
    QString numero = Valor;
    const bool debe = numero.contains(u'D');
    const bool haber = numero.contains(u'H');
    numero.remove(u'D');
    numero.remove(u'H');
    QString texto = FormatearNumero(3, ConvertirTextoEnReal(numero.trimmed(), QString()));
    if (debe) texto += u'D';
    if (haber) texto += u'H';
    return texto;
}

QString TModuloDatos::ImporteEnLetrasConMoneda(double Importe, int CodigoMoneda)
{
    const QString letras = ConvertirImporteEnLetra(QString(), Importe).toUpper();
    if (letras.isEmpty()) return QString();

    // The amount as the words read it: whole units and hundredths, rounded.
    const long double centimos = std::fabs(RedondearEntero(static_cast<long double>(Importe) * 100));
    const bool unaUnidad = std::floor(centimos / 100) == 1;
    const bool unCentimo = std::fmod(centimos, 100.0L) == 1;

    QString plural = QStringLiteral("EUROS");
    QString singular = QStringLiteral("EURO");
    if (CodigoMoneda != 0) {
        const FilaMoneda moneda = BuscarMoneda(*this, CodigoMoneda);
        const QString nombre = moneda.descripcion.trimmed().toUpper();
        if (moneda.existe && !EsEuro(moneda.abreviatura) && !nombre.isEmpty()) plural = singular = nombre;
    }

    static const QString kCon = QStringLiteral(" CON ");
    const qsizetype con = letras.indexOf(kCon);
    const QString entera = ConcordarConNombre(con < 0 ? letras : letras.left(con));
    // Whole millions take "DE" before the currency's name: "UN MILLÓN DE EUROS".
    const QString de = ImporteTerminaEnMillones(Importe) ? QStringLiteral(" DE ") : QStringLiteral(" ");
    QString texto = entera + de + (unaUnidad ? singular : plural);
    if (con >= 0)
        texto += kCon + ConcordarConNombre(letras.mid(con + kCon.size())) + u' '
            + (unCentimo ? QStringLiteral("CENT") : QStringLiteral("CENTS"));
    return texto;
}
