// TfOPQRLSOL: the texts of the inner group header, of the line's document data and of its
// description, their look-ups, and the calculated fields of the request lines.
#include "supplier_offers/OPQRLSOL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/db/Field.h"
#include "platform/report/QRLabels.h"
#include "warehouse/Almamodu.h"

// Runs a statement on every call, for the supplier of the current row; nothing is kept between
// calls.
QString TfOPQRLSOL::NombreProveedor() const
{
    return ConsultaSilenciosa(QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = ")
                              + QString::number(LSolicitud->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger()));
}

// 30/12/1899 is day zero of the TDateTime type, which is how a request without a limit date reads.
// It is searched for inside the text, so a time after it does not matter, and an empty text is
// printed in its place.
QString TfOPQRLSOL::FechaLimite() const
{
    const QString fecha = ConsultaSilenciosa(
        QStringLiteral("SELECT FechaLimite FROM SOLICTD WHERE NumeroSolicitud = ")
        + QString::number(LSolicitud->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger()));
    return fecha.contains(QLatin1String("30/12/1899")) ? QString() : fecha;
}

// Used by the group header when ordering by our reference; it takes the description from the
// request of the row current at that moment.
QString TfOPQRLSOL::DescripcionReferencia() const
{
    return ConsultaSilenciosa(QStringLiteral("SELECT DescripcionReferencia FROM SOLICTD WHERE NumeroSolicitud = ")
                              + QString::number(LSolicitud->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger()));
}

// The look-ups are called only in the branches that print them, because each one costs a
// statement. The final branch covers the ordering by request date. PrintBand is left alone, so the
// band is printed as the base class decides.
void TfOPQRLSOL::BandaGrupo2BeforePrint(QObject *, bool &)
{
    const QString &orden = SeleccionListadoSolicitudes.Clasificacion;
    QString datos;
    if (orden == QLatin1String("PorSolicitud")) {
        datos = Texto("NumeroSolicitud") + QStringLiteral(",   Fecha: ") + Texto("FechaSolicitud")
                + QStringLiteral(",   Proveedor: ") + Texto("CodigoProveedor") + QStringLiteral(" - ") + NombreProveedor()
                + QStringLiteral(",   F.Límite: ") + FechaLimite() + QStringLiteral(",   N/Ref: ") + Texto("NuestraReferencia");
    } else if (orden == QLatin1String("PorProveedor")) {
        datos = Texto("NumeroSolicitud") + QStringLiteral(",   Fecha: ") + Texto("FechaSolicitud")
                + QStringLiteral(",   F.Límite: ") + FechaLimite() + QStringLiteral(",   N/Ref: ") + Texto("NuestraReferencia");
    } else if (orden == QLatin1String("PorNuestraReferencia")) {
        datos = Texto("NuestraReferencia") + QStringLiteral(" - ") + DescripcionReferencia();
    } else {
        datos = Texto("FechaSolicitud");
    }
    LBDatosGrupo2->SetCaption(datos);
}

// Describes the request on one line of text. Each call runs two statements, one for the supplier's
// name and one for the limit date.
QString TfOPQRLSOL::DatosReferencia() const
{
    return QStringLiteral("Proveedor: ") + Texto("CodigoProveedor") + u'-' + NombreProveedor()
           + QStringLiteral("   F.Solicitud: ") + Texto("FechaSolicitud") + QStringLiteral("   F.Límite: ") + FechaLimite()
           + QStringLiteral("   N/Ref: ") + Texto("NuestraReferencia");
}

// The line break is added only when there is an extended description, so that other lines do not
// get an empty row below.
QString TfOPQRLSOL::DescripcionLinea() const
{
    const QString ampliada = LSolicitud->FieldByName(QStringLiteral("DescripcionAmpliada"))->AsString();
    return Texto("Descripcion") + (ampliada.isEmpty() ? QString() : u'\n' + ampliada);
}

// Runs for each row. The offered quantity is asked of the warehouse module once and stored in both
// the printed field and the summed one, so the detail and its totals cannot differ.
void TfOPQRLSOL::LSolicitudCalcFields(TDataSet *DataSet)
{
    const int numero = DataSet->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger();
    const int linea = DataSet->FieldByName(QStringLiteral("Linea"))->AsInteger();
    // 1.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    const double ofertada = MDAlmacen->CantidadOfertadaSolicitud(numero, linea);
    DataSet->FieldByName(QStringLiteral("CantidadOfertada"))->SetAsFloat(ofertada);
    // 2.
    DataSet->FieldByName(QStringLiteral("CantidadSum"))->SetAsFloat(DataSet->FieldByName(QStringLiteral("Cantidad"))->AsFloat());
    DataSet->FieldByName(QStringLiteral("CantidadOfertadaSum"))->SetAsFloat(ofertada);
}
