// The worker records of the affiliation file: TRA, AYN, DOM, LDD, FAB, DAM, ODL and FCT.
#include "personnel/NOMIMAFIRegistros.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>

namespace {

constexpr int kLongitudRegistro = 70;
const QString kSinFecha = QStringLiteral("00000000");

// The text as the file will hold it: a character the code page has no byte for is one "?"
// (a surrogate pair included) and a control character is a blank, so that the record keeps
// one character per byte and one line.
QString TextoFichero(const QString &Texto)
{
    QString t = Cp1252::decode(Cp1252::encode(Texto));
    for (QChar &c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    return t;
}

QString Blancos(int Ancho)
{
    return QString(Ancho, u' ');
}

QString Parametro(const TOperarioAFI &Operario, const char *Nombre)
{
    return ObtenerValorParametro(QString::fromLatin1(Nombre), Operario.Instrucciones);
}

QString ParametroDef(const TOperarioAFI &Operario, const char *Nombre, const QString &Defecto)
{
    const QString v = Parametro(Operario, Nombre);
    return v.isEmpty() ? Defecto : v;
}

// The activity percentage of a partial strike or suspension: the whole part without leading
// zeros followed by the first decimal ("50,5" gives "505", "50" gives "500").
QString PorcentajeActividad(const TEleccionAFI &Eleccion)
{
    if (!((Eleccion.Huelga || Eleccion.ERE) && Eleccion.Parcial && !Eleccion.PorcentajeActividad.isEmpty()))
        return QStringLiteral("000");
    const QString &t = Eleccion.PorcentajeActividad;
    const int coma = t.indexOf(u',');
    const QString entero = coma < 0 ? t : t.left(coma);
    const QString decimales = coma < 0 ? QString() : t.mid(coma + 1);
    return QString::number(ConvertirTextoEnEntero(entero)) + (decimales.isEmpty() ? QStringLiteral("0") : decimales.left(1));
}

void RegistroTRA(TFicheroAFI &F, const TOperarioAFI &O)
{
    using namespace afi;
    F.Anadir(QStringLiteral("TRA") + L(O.NumeroAfiliacion, 12) + L(O.TipoIdentificador, 1) + L(O.CodigoPais, 3) +
             L(O.Alfaclave, 14) + Blancos(28) + L(O.CodigoPais, 3) + Blancos(6));
}

void RegistroAYN(TFicheroAFI &F, const TOperarioAFI &O)
{
    using namespace afi;
    const std::optional<TNombreAFI> n = DividirNombre(O.Nombre);
    // A third surname would be lost or taken for the first name: the movement would name
    // another person.
    if (!n)
        throw ERegistroAFI(QStringLiteral("¡El nombre del operario %1, \"%2\", tiene más de dos apellidos! "
                                          "Una con un guion las palabras de un mismo apellido.")
                               .arg(O.CodigoOperario, O.Nombre));
    F.Anadir(QStringLiteral("AYN") + L(n->Apellido1, 20) + L(n->Apellido2, 20) + L(n->Nombre, 15) + Blancos(12));
}

void RegistroDOM(TFicheroAFI &F, const TOperarioAFI &O)
{
    using namespace afi;
    F.Anadir(QStringLiteral("DOM") + Blancos(3) + L(O.Domicilio, 36) + QStringLiteral("00000") + Blancos(11) +
             QStringLiteral("0000000000") + Blancos(2));
}

void RegistroLDD(TFicheroAFI &F, const TOperarioAFI &O)
{
    using namespace afi;
    F.Anadir(QStringLiteral("LDD") + L(O.CodigoPostal, 5) + L(O.Localidad, 40) + L(O.CodigoPostal.left(2), 2) +
             QStringLiteral("000000000000") + Blancos(8));
}

void RegistroFAB(TFicheroAFI &F, TEleccionAFI &E, const TOperarioAFI &O, const TContratoAFI &C,
                 const QString &FechaMovimiento)
{
    using namespace afi;
    const QString sexo = O.Sexo.toUpper() == QLatin1String("MUJER") ? QStringLiteral("2") : QStringLiteral("1");
    QString exclusion = Parametro(O, "ExclusionSocial");
    if (exclusion != QLatin1String("1") && exclusion != QLatin1String("2")) exclusion = QStringLiteral(" ");
    QString desempleo = QStringLiteral(" ");
    const QString condicion = Parametro(O, "CondicionDesempleado");
    if (!condicion.isEmpty()) desempleo = condicion;
    if (condicion == QLatin1String("0")) desempleo = QStringLiteral(" ");
    if (C.TarifaPlana != 0) desempleo = QStringLiteral("P");
    const QString mujerSubrepresentada = ParametroDef(O, "MujerSubrepresentada", QStringLiteral("N"));
    const QString coeficiente = ParametroDef(O, "CoeficienteTiempoParcial", QStringLiteral("000"));
    const QString exclusionDesempleo = ParametroDef(O, "ExclusionDeDesempleo", QStringLiteral("0"));
    const QString grado = ParametroDef(O, "GradoMinusvalia", QStringLiteral("00"));
    const QString incapacitado = ParametroDef(O, "IncapacitadoReadmitido", QStringLiteral(" "));
    const QString primerTrabajador = ParametroDef(O, "PrimerTrabajadorDeAutonomo", QStringLiteral(" "));
    const QString relacion = ParametroDef(O, "RelacionLaboralCaracterEspecial", QStringLiteral("0000"));
    QString mujerReincorporada = Parametro(O, "MujerReincorporada");
    if (mujerReincorporada == QLatin1String("0")) mujerReincorporada = QStringLiteral(" ");
    QString porcentaje = PorcentajeActividad(E);
    QString nacimiento = kSinFecha;
    if (E.CodigoAccion == QLatin1String("MA ") || (E.CodigoAccion == QLatin1String("MC ") && O.FechaHuelga == 0))
        nacimiento = Fecha(O.FechaNacimiento);
    if (E.CodigoAccion == QLatin1String("MC ") &&
        (E.CodigoInactividad == QLatin1String("2 ") || E.CodigoInactividad == QLatin1String("3 ")))
        E.CodigoSituacion = QStringLiteral("00");
    QString finInactividad = QStringLiteral(" ");
    if (E.CodigoAccion == QLatin1String("MB ")) {
        porcentaje = QStringLiteral("000");
        if (E.CodigoInactividad == QLatin1String("Z ")) finInactividad = QStringLiteral("S");
    }
    if (E.CodigoSituacion == QLatin1String("  ")) E.CodigoSituacion = QStringLiteral("00");
    if (E.CodigoAccion != QLatin1String("MIN") && E.CodigoInactividad == QLatin1String(" "))
        E.CodigoInactividad = QStringLiteral("00");
    const QString clave = C.ClaveColectivo.isEmpty() ? QStringLiteral("000") : C.ClaveColectivo;

    F.Anadir(QStringLiteral("FAB") + L(E.TextoAccion.left(3), 3) + L(E.CodigoSituacion, 2) + L(FechaMovimiento, 8) +
             Z(O.GrupoCotizacion, 2) + Blancos(1) + L(grado, 2) + Z(C.CodigoContrato, 3) + L(desempleo, 1) +
             L(mujerSubrepresentada, 1) + L(coeficiente, 3) + L(clave, 3) + L(E.IndicadorImpresion, 1) +
             QStringLiteral("0000000") + nacimiento + sexo + finInactividad + L(exclusionDesempleo, 1) +
             L(porcentaje, 3) + L(mujerReincorporada, 1) + L(incapacitado, 1) + L(primerTrabajador, 1) + Blancos(2) +
             L(relacion, 4) + L(E.CodigoInactividad, 2) + Blancos(2) + L(exclusion, 1) + Blancos(2));
}

void RegistroDAM(TFicheroAFI &F, const TOperarioAFI &O, const TContratoAFI &C)
{
    using namespace afi;
    const QString ocupacion = ObtenerAnio(C.FechaInicioContrato) < 2007 ? QStringLiteral("  ") : O.CodigoOcupacion;
    F.Anadir(QStringLiteral("DAM00000000") + Blancos(1) +
             L(ParametroDef(O, "NumSSTrabajadorSustituido", QStringLiteral("000000000000")), 12) +
             QStringLiteral("00") + QStringLiteral("0") + QStringLiteral("0000") +
             L(ParametroDef(O, "Relevo", QStringLiteral("N")), 1) + QStringLiteral("0000000") +
             L(ParametroDef(O, "CambioPuestoTrabajo", QStringLiteral("00")), 2) +
             L(ParametroDef(O, "IndicativoPerdidaBeneficios", QStringLiteral("00")), 2) + Blancos(1) +
             QStringLiteral("000000000000") + QStringLiteral("00") +
             (C.GarantiaJuvenil ? QStringLiteral("11") : QStringLiteral("00")) + L(ocupacion, 2) + kSinFecha);
}

} // namespace

void TFicheroAFI::Anadir(const QString &Registro)
{
    if (Registro.size() != kLongitudRegistro)
        throw EConvertError(QStringLiteral("Registro AFI de %1 caracteres: %2").arg(Registro.size()).arg(Registro));
    Lineas.append(Registro);
    ++Contador;
}

namespace afi {

QString L(const QString &Texto, int Ancho)
{
    return TextoFichero(Texto).left(Ancho).leftJustified(Ancho, u' ');
}

QString R(const QString &Texto, int Ancho)
{
    return TextoFichero(Texto).left(Ancho).rightJustified(Ancho, u' ');
}

QString Z(qint64 Valor, int Ancho)
{
    const bool negativo = Valor < 0;
    QString t = QString::number(negativo ? -Valor : Valor).rightJustified(Ancho - (negativo ? 1 : 0), u'0');
    if (negativo) t.prepend(u'-');
    if (t.size() > Ancho)
        throw EConvertError(QStringLiteral("%1 no cabe en %2 cifras").arg(Valor).arg(Ancho));
    return t;
}

QString Fecha(TDateTime Valor)
{
    if (Valor == 0) return kSinFecha;
    return FormatearAnio(Valor).right(4) + FormatearMes(Valor) + FormatearDia(Valor);
}

std::optional<TNombreAFI> DividirNombre(const QString &Nombre)
{
    static const QStringList kParticulas{QStringLiteral("de"),  QStringLiteral("del"), QStringLiteral("la"),
                                         QStringLiteral("las"), QStringLiteral("los"), QStringLiteral("y"),
                                         QStringLiteral("da"),  QStringLiteral("das"), QStringLiteral("do"),
                                         QStringLiteral("dos"), QStringLiteral("san"), QStringLiteral("santa"),
                                         QStringLiteral("van"), QStringLiteral("von")};
    TNombreAFI n;
    const int coma = Nombre.indexOf(u',');
    const QString apellidos = coma < 0 ? Nombre : Nombre.left(coma);
    if (coma >= 0) n.Nombre = Nombre.mid(coma + 1).trimmed();
    QStringList partes;
    QString particulas; // the particles waiting for their word
    for (const QString &palabra : apellidos.split(u' ', Qt::SkipEmptyParts)) {
        particulas += particulas.isEmpty() ? palabra : u' ' + palabra;
        if (kParticulas.contains(palabra.toLower())) continue;
        partes << particulas;
        particulas.clear();
    }
    // Particles with no word after them stay with the surname before them.
    if (!particulas.isEmpty()) {
        if (partes.isEmpty()) partes << particulas;
        else partes.last() += u' ' + particulas;
    }
    if (partes.size() > 2) return std::nullopt;
    n.Apellido1 = partes.value(0);
    n.Apellido2 = partes.value(1);
    return n;
}

} // namespace afi

void GrupoMovimientoAFI(TFicheroAFI &Fichero, TEleccionAFI &Eleccion, const TOperarioAFI &Operario,
                        const TContratoAFI &Contrato, const QString &FechaMovimiento)
{
    RegistroTRA(Fichero, Operario);
    RegistroAYN(Fichero, Operario);
    RegistroDOM(Fichero, Operario);
    RegistroLDD(Fichero, Operario);
    RegistroFAB(Fichero, Eleccion, Operario, Contrato, FechaMovimiento);
    if (!Eleccion.ReduccionCuotas &&
        (Eleccion.CodigoAccion != QLatin1String("MIN") || !Eleccion.CodigoInactividad2.trimmed().isEmpty()))
        RegistroDAM(Fichero, Operario, Contrato);
}

void RegistroODL(TFicheroAFI &Fichero, const TEleccionAFI &Eleccion, const TOperarioAFI &Operario, double Importe)
{
    using namespace afi;
    const QString entidad = Importe == 0 ? Blancos(5) : L(Eleccion.EntidadGestora, 5);
    Fichero.Anadir(QStringLiteral("ODL") + R(Eleccion.ConvenioColectivo, 14) + Blancos(6) +
                   L(ObtenerValorParametro(QStringLiteral("OcupacionCNO"), Operario.Instrucciones).left(4), 4) +
                   QStringLiteral("000000") + Z(qint64(std::llround(std::fabs(Importe) * 100)), 6) + entidad +
                   QStringLiteral("000") + Blancos(3) + kSinFecha + Blancos(12));
}

void RegistroFCT(TFicheroAFI &Fichero, const TEleccionAFI &Eleccion, const QString &FechaFinVacaciones,
                 const QString &FechaInicio, const QString &FechaFin)
{
    using namespace afi;
    if (FechaFinVacaciones != kSinFecha)
        Fichero.Anadir(QStringLiteral("FCT000000") + L(FechaFinVacaciones, 8) + kSinFecha.repeated(6) +
                       QStringLiteral("001") + Blancos(2));
    const QString &codigo = Eleccion.CodigoSituacionAdicional;
    if (codigo != QLatin1String("406") && codigo != QLatin1String("439")) return;
    const QString cabeza = QStringLiteral("FCT") + codigo + QStringLiteral("000") + kSinFecha + L(FechaInicio, 8);
    if (Eleccion.CodigoAccion == QLatin1String("ASA"))
        Fichero.Anadir(cabeza + L(FechaFin, 8) + kSinFecha.repeated(4) + QStringLiteral("000") + Blancos(2));
    else
        Fichero.Anadir(cabeza + kSinFecha + kSinFecha + L(FechaFin, 8) + kSinFecha + kSinFecha +
                       QStringLiteral("000") + Blancos(2));
}
