// The request-line picker and the offer entry's import of request lines.
#include "../offers/SeleccionLineasPrueba.h"
#include "OPROOFERPrueba.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "supplier_offers/OPROISOL.h"

namespace {

// Fixture for the request-line dialog and for the import into a supplier offer. It inserts
// requests with SQL and stores in contestar the work to be done once the dialog is open. Here
// contestar receives a plain TForm, so it runs for whichever form is shown and has to cast it when
// it needs the dialog.
class ImportacionSolicitudes : public DialogosSeleccion<FormularioOfertas>
{
protected:
    void SetUp() override
    {
        DialogosSeleccion<FormularioOfertas>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Set back to 0 so that each test starts without a supplier chosen for import.
        CodigoProveedorImportacion = 0;
        for (const char *a : {"TOR-10", "ARAND"})
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('%1', 'Artículo %1', 'UD')")
                         .arg(QString::fromLatin1(a)));
    }
    // Name and address are fixed texts that differ from the supplier's, so a test can see that an
    // offer took them from the request. An empty limit is stored as NULL. The reference has its
    // quotes doubled, but it goes in before the later arguments, so it must not contain marks such
    // as %4.
    void Solicitud(int numero, int proveedor, const QString &referencia, const QString &estado = QStringLiteral("Pendiente"),
                   const QString &limite = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, Fecha, CodigoProveedor, Nombre, Direccion, NuestraReferencia, "
                                "DescripcionReferencia, EstadoGlobal, FechaLimite, TipoPortes) "
                                "VALUES (%1, '2025-01-10', %2, 'Nombre de la solicitud', 'C/ Solicitud 1', %3, 'Obra nueva', "
                                "'%4', %5, 'Debidos')")
                     .arg(numero)
                     .arg(proveedor)
                     .arg(u'\'' + QString(referencia).replace(u'\'', QStringLiteral("''")) + u'\'')
                     .arg(estado)
                     .arg(limite.isEmpty() ? QStringLiteral("NULL") : u'\'' + limite + u'\''));
    }
    void LineaSolicitud(int numero, int linea, const char *articulo, double cantidad,
                        const QString &estado = QStringLiteral("Pendiente"))
    {
        Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, CodigoArticulo, Descripcion, Cantidad, UnidadMedida, "
                                "FechaEntrega, Estado) VALUES (%1, %2, '%3', 'Pieza %3', %4, 'UD', '2025-02-20', '%5')")
                     .arg(numero)
                     .arg(linea)
                     .arg(QString::fromLatin1(articulo))
                     .arg(cantidad)
                     .arg(estado));
    }
    // Runs the dialog alone with `trabajo` done inside it, then accepts (or cancels) it.
    QStringList Dialogo(const std::function<void(TfOPROISOL &)> &trabajo, bool aceptar = true)
    {
        TfOPROISOL d;
        contestar = [&](TForm &) {
            trabajo(d);
            (aceptar ? d.pbConforme : d.pbCancelar)->click();
        };
        EXPECT_EQ(d.ImportacionSolicitudes(), aceptar);
        return Candidatas(d, QStringLiteral("NumeroSolicitud"));
    }
    // In the import: searches the supplier's requests and marks the first whole.
    void MarcarSolicitudesDe(const QString &proveedor)
    {
        contestar = [this, proveedor](TForm &forma) {
            auto *d = qobject_cast<TfOPROISOL *>(&forma);
            ASSERT_NE(d, nullptr);
            Buscar(*d, proveedor, QString());
            d->DBGrid1DblClick(d->DBGrid1);
            d->pbConforme->click();
        };
    }
    // Today as display text, the form in which the date prompt of the import is answered.
    static QString Hoy() { return DateToStr(Date()); }
};

TEST_F(ImportacionSolicitudes, ProponeLoQueFaltaPorOfertarYElEstadoSigueALaCantidad)
{
    Solicitud(1, 7, QStringLiteral("R-1"));
    LineaSolicitud(1, 1, "TOR-10", 100);
    // 60 of the 100 requested are already in a supplier offer, tied to the request by number and
    // line, so the dialog must propose the 40 left.
    Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, CodigoArticulo, Cantidad, Estado, NumeroSolicitud, "
                            "LineaSolicitud) VALUES (50, 1, 'TOR-10', 60, 'Ofertada', 1, 1)"));
    EXPECT_EQ(Dialogo([&](TfOPROISOL &d) {
                  Buscar(d, QStringLiteral("7"), QString());
                  EXPECT_EQ(Candidatas(d, QStringLiteral("NumeroSolicitud")), QStringList{"1/1 NO 40 60 Pendiente"});
                  d.DBGrid1DblClick(d.DBGrid1);
              }),
              QStringList{"1/1 SI 40 60 Terminada"});
    EXPECT_EQ(Dialogo([&](TfOPROISOL &d) {
                  Buscar(d, QString(), QStringLiteral("R-1"));
                  Columna(d, "Cantidad");
                  // Here the quantity is lowered before marking. 30 doesn't reach the 40 missing,
                  // so the line stays Pendiente even when it is marked.
                  d.LTemporal->Edit();
                  d.LTemporal->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(30);
                  Columna(d, "Estado");
                  d.LTemporal->Post();
                  d.DBGrid2DblClick(d.DBGrid2);
              }),
              QStringList{"1/1 SI 30 60 Pendiente"});
}

TEST_F(ImportacionSolicitudes, SoloSolicitudesYLineasPendientesYUnaReferenciaConComilla)
{
    Solicitud(1, 7, QStringLiteral("O'NEILL-7"));
    LineaSolicitud(1, 1, "TOR-10", 5);
    LineaSolicitud(1, 2, "ARAND", 5, QStringLiteral("Terminada"));
    Solicitud(2, 7, QStringLiteral("O'NEILL-7"), QStringLiteral("Terminada"));
    LineaSolicitud(2, 1, "TOR-10", 5);
    Solicitud(3, 8, QStringLiteral("OTRA"));
    LineaSolicitud(3, 1, "TOR-10", 5);
    EXPECT_EQ(Dialogo([&](TfOPROISOL &d) {
                  Buscar(d, QString(), QStringLiteral("O'NEILL-7"));
                  QStringList numeros;
                  for (d.Solicitud->First(); !d.Solicitud->Eof(); d.Solicitud->Next())
                      numeros << d.Solicitud->FieldByName(QStringLiteral("NumeroSolicitud"))->AsString();
                  EXPECT_EQ(numeros, (QStringList{"1", "2"}));
                  // The walk left the cursor at the end; going back to the first request makes its
                  // lines the ones shown.
                  d.Solicitud->First();
                  EXPECT_EQ(Candidatas(d, QStringLiteral("NumeroSolicitud")), QStringList{"1/1 NO 5 0 Pendiente"});
                  d.DBGrid2DblClick(d.DBGrid2);
              }),
              QStringList{"1/1 SI 5 0 Terminada"});
    // Cancelling returns nothing, whatever was marked.
    EXPECT_TRUE(Dialogo(
                    [&](TfOPROISOL &d) {
                        Buscar(d, QStringLiteral("8"), QString());
                        d.DBGrid1DblClick(d.DBGrid1);
                    },
                    false)
                    .isEmpty());
}

TEST_F(ImportacionSolicitudes, UnaNuevaOfertaTomaLaSolicitudYTerminaSusLineas)
{
    Solicitud(1, 7, QStringLiteral("R-1"));
    LineaSolicitud(1, 1, "TOR-10", 10);
    LineaSolicitud(1, 2, "ARAND", 2);
    TfOPROOFER &f = Abrir();
    MarcarSolicitudesDe(QStringLiteral("7"));
    // SI creates a new offer, today answers the date, and the last prompt is left empty.
    respuestas = QStringList{"SI", Hoy(), QString()};
    f.pbImportar_SolicitudClick(nullptr);
    EXPECT_EQ(dialogos.size(), 3) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroOferta, CodigoProveedor, NuestraReferencia, Nombre, Direccion, TipoPortes, "
                                   "CodigoMoneda, EstadoGlobal FROM OFERTAP")),
              QStringLiteral("1|7|R-1|Nombre de la solicitud|C/ Solicitud 1|Debidos|2|Ofertada"));
    // Each offer line keeps the number and line of its request, the link from which the quantity
    // already offered is worked out later.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo, Cantidad, NumeroSolicitud, LineaSolicitud, "
                                                     "Estado FROM LOFERTAP ORDER BY Linea")),
              (QStringList{"1|TOR-10|10|1|1|Ofertada", "2|ARAND|2|1|2|Ofertada"}));
    // The offer covers 10 and 2 in full, so both lines are finished and, with none left pending,
    // the request itself is too.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Estado FROM LSOLICTD ORDER BY Linea")),
              (QStringList{"Terminada", "Terminada"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM SOLICTD")), QStringLiteral("Terminada"));
    // The import flag must be down again, or the form would treat later work as part of an import.
    EXPECT_FALSE(f.EsImportacionSolicitudes);
}

TEST_F(ImportacionSolicitudes, UnaOfertaFueraDePlazoSeAvisaYSePuedeCancelar)
{
    // In this format mm is the month. A limit of yesterday makes an offer dated today late by one
    // day.
    const QString ayer = FormatDateTime(QStringLiteral("yyyy-mm-dd"), Date() - 1);
    Solicitud(1, 7, QStringLiteral("R-1"), QStringLiteral("Pendiente"), ayer);
    LineaSolicitud(1, 1, "TOR-10", 10);
    // SI comes first: it cancels the offer and leaves the table empty, so the count of the NO pass
    // starts from zero.
    for (const char *respuesta : {"SI", "NO"}) {
        TfOPROOFER &f = Abrir();
        MarcarSolicitudesDe(QStringLiteral("7"));
        respuestas = QStringList{"SI", Hoy(), QString(), QString(), QString::fromLatin1(respuesta)};
        f.pbImportar_SolicitudClick(nullptr);
        EXPECT_EQ(dialogos.mid(3), (QStringList{"A|¡Oferta recibida fuera de plazo!", "C|¿Desea cancelar su grabación?"}))
            << respuesta;
        // qstrcmp gives 0 when the texts are equal, so SI expects no offer and NO expects one.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OFERTAP")), QString::fromLatin1(qstrcmp(respuesta, "SI") ? "1" : "0"))
            << respuesta;
        delete forma.data();
    }
}

TEST_F(ImportacionSolicitudes, ElProveedorDebeSerElDeLaOfertaYLaSerieDebeExistir)
{
    Solicitud(1, 7, QStringLiteral("R-1"));
    LineaSolicitud(1, 1, "TOR-10", 10);
    // The current offer belongs to supplier 8 and the request to 7. Answering NO adds to that
    // offer, so the import must be refused.
    Oferta(20, QStringLiteral("Ofertada"), 8);
    {
        TfOPROOFER &f = Abrir();
        MarcarSolicitudesDe(QStringLiteral("7"));
        respuestas = QStringList{"NO", Hoy(), QString(), QString()};
        f.pbImportar_SolicitudClick(nullptr);
        EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡El Código de Proveedor debe ser igual al del registro existente!"));
        delete forma.data();
    }
    // Without series the proposed default names none; a typed series must exist too.
    Series("SI");
    for (const char *serie : {"", "9"}) {
        TfOPROOFER &f = Abrir();
        contestar = nullptr;
        respuestas = QStringList{"SI", QString::fromLatin1(serie), QString()};
        // The series is checked before the dialog opens, so the number of forms shown must not
        // change.
        const int antes = mostrados;
        f.pbImportar_SolicitudClick(nullptr);
        EXPECT_EQ(dialogos, (QStringList{"C|¿Desea crear una nueva Oferta?", "P|Introduzca la Serie por Defecto:",
                                         "A|¡ No existe la Serie !"}))
            << serie;
        EXPECT_EQ(mostrados, antes);
        delete forma.data();
        // Adds series 55 after the first pass, so that 9 is refused while another series does
        // exist.
        if (!serie[0]) Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, Descripcion) VALUES (55, 'Otra')"));
    }
    // None of the refused imports left anything behind: the single offer is number 20, inserted
    // above, and the request line is still pending.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTAP")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OFERTAP")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LSOLICTD")), QStringLiteral("Pendiente"));
}

} // namespace
