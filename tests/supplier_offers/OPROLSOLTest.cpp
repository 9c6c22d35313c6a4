// The listing of request lines: the delivery-date ranges and the title, requests without
// deadline, the orderings and their groups, the totals, the offered quantity, the states, a
// failing statement, the memo of a requests dialog and the analysis-group ranges.
#include "ListadosPrueba.h"

#include "supplier_offers/OPQRLSOL.h"
#include "supplier_offers/OPROLSOL.h"

namespace {

// Fixture for the request listing. The helpers that insert requests, lines and offers, that build
// dates of the current year and that preview or print a form come from the base and its header.
// This class adds the form under test, one common set of rows and a reader for the article codes,
// so a case can compare a preview with a plain list.
class ListadoSolicitudes : public Listados
{
protected:
    // The application object is handed over as the form's owner and the caller gets a reference. A
    // case that opens several forms has to delete each one itself, as the ordering case does.
    TfOPROLSOL &Abrir() { return *new TfOPROLSOL(QCoreApplication::instance()); }

    // Two requests of this year: 1 (supplier 56, deadline 30/6) with a line delivered in May and
    // one without delivery date; 2 (supplier 57, no deadline) with one line.
    void Datos()
    {
        // The fifth argument is the deadline. Request 2 below is written without it, which is what
        // gives the cases a request whose deadline is empty.
        Solicitud(1, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("OBRA-1"), EsteAnio(QStringLiteral("06-30")));
        Solicitud(2, EsteAnio(QStringLiteral("03-01")), 57, QStringLiteral("OBRA-2"));
        // Quantities 7, 5 and 4 are all different, so a total shows which lines went in: 12 is
        // request 1 alone, 16 is everything. The expected figures further down depend on these
        // three numbers.
        LineaSolicitud(1, 1, QStringLiteral("A1"), 7, EsteAnio(QStringLiteral("05-15")));
        LineaSolicitud(1, 2, QStringLiteral("A2"), 5);
        // The one line with an explicit state. The other two take the helper's default, which the
        // listing prints as "Pendiente", so unticking the finished lines removes A3 and nothing
        // else.
        LineaSolicitud(2, 1, QStringLiteral("A3"), 4, EsteAnio(QStringLiteral("05-20")), QStringLiteral("Terminada"));
    }

    // The article codes of the detail rows, in print order, from preview texts.
    static QStringList Articulos(const QStringList &paginas)
    {
        // The pattern is anchored at both ends, so a text such as "Pieza A1" is not taken for a
        // code. Order and repetitions are kept, which lets a comparison of lists detect a line
        // printed twice or in the wrong place.
        QStringList a;
        for (const QString &t : paginas.join(u'\n').split(u'\n'))
            if (QRegularExpression(QStringLiteral("^A\\d$")).match(t).hasMatch()) a << t;
        return a;
    }
};

TEST_F(ListadoSolicitudes, RangoDeEntregaYTitulo)
{
    Datos();
    auto &f = Abrir();
    // Initial values: the lines without delivery date are in, the title ends with the year's end.
    QStringList paginas = Previsualizar(f);
    // The page count is asserted, not just expected, because the next lines index the first page.
    // The messages shown meanwhile are printed on failure, since an empty result usually comes
    // with one.
    ASSERT_EQ(paginas.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Listado de Solicitudes de Oferta por NºSolicitud ( - 31/12/") + anio + u')'))
        << paginas[0].toStdString();
    // A2 has no delivery date and still appears: with the lower date empty and an upper one given,
    // undated lines pass the filter.
    EXPECT_EQ(Articulos(paginas), (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}));
    // Both dates empty: only the line without delivery date; the zero date as upper bound.
    f.HastaFechaEntrega->clear();
    paginas = Previsualizar(f);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("por NºSolicitud ( - 30/12/1899)")));
    EXPECT_EQ(Articulos(paginas), QStringList{QStringLiteral("A2")});
    // Both bounds: between them.
    f.DesdeFechaEntrega->setText(QStringLiteral("16/5/") + corto);
    f.HastaFechaEntrega->setText(QStringLiteral("31/5/") + corto);
    paginas = Previsualizar(f);
    ASSERT_EQ(paginas.size(), 1);
    // Either spelling of the day and month, with or without leading zeros, is accepted, so the
    // case does not depend on how the date format pads them.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("(16/05/") + anio + QStringLiteral(" - 31/05/") + anio + u')')
                || paginas[0].contains(QStringLiteral("(16/5/")))
        << paginas[0].toStdString();
    // A1 is delivered one day before the lower bound and A2 has no date, so A3 is the one line
    // left. Once a lower bound exists, undated lines no longer pass.
    EXPECT_EQ(Articulos(paginas), QStringList{QStringLiteral("A3")});
    // Only the lower one: from it.
    f.HastaFechaEntrega->clear();
    f.DesdeFechaEntrega->setText(QStringLiteral("1/5/") + corto);
    EXPECT_EQ(Articulos(Previsualizar(f)), (QStringList{QStringLiteral("A1"), QStringLiteral("A3")}));
}

TEST_F(ListadoSolicitudes, SolicitudSinFechaLimiteConFLimiteVacio)
{
    Datos();
    auto &f = Abrir();
    const QStringList paginas = Imprimir(f);
    ASSERT_EQ(paginas.size(), 1) << dialogos.join(u'\n').toStdString();
    // Runs of blanks and line breaks are collapsed first, because the header is compared as one
    // sentence and the printed text may break between its pieces.
    const QString p = paginas[0].simplified();
    EXPECT_TRUE(p.contains(QStringLiteral("Núm.Solicitud: 1, Fecha: 01/02/") + anio + QStringLiteral(", Proveedor: 56 - Aceros O'Neil, F.Límite: 30/06/") + anio + QStringLiteral(", N/Ref: OBRA-1"))
                || p.contains(QStringLiteral("Proveedor: 56 - Aceros O'Neil, F.Límite: 30/6/")))
        << p.toStdString();
    // The request without deadline is listed, its deadline part empty.
    EXPECT_TRUE(p.contains(QStringLiteral("Proveedor: 57 - Tornillería Sur, F.Límite: , N/Ref: OBRA-2"))) << p.toStdString();
    // A lower deadline given leaves it out.
    f.DesdeFechaLimite->setText(QStringLiteral("1/1/") + corto);
    EXPECT_FALSE(Imprimir(f).join(u' ').contains(QStringLiteral("OBRA-2")));
}

TEST_F(ListadoSolicitudes, OrdenacionesGruposYTotales)
{
    Datos();
    // Each row names the radio button by its object name, then the end of the title, the caption
    // of the group heading and the caption of its subtotal. The flag tells whether an outer group
    // by supplier is expected around the inner one.
    const struct
    {
        const char *orden;
        const char *titulo;
        const char *grupo;
        const char *parciales;
        bool proveedor;
    } casos[] = {
        {"PorSolicitud", "por NºSolicitud", "Núm.Solicitud:", "Total Solicitud :", false},
        {"PorProveedor", "por Proveedor", "Núm.Solicitud:", "Total Solicitud :", true},
        {"PorNuestraReferencia", "por Nuestra Referencia", "N.Referencia:", "Total N.Ref. :", false},
        {"PorFechaSolicitud", "por Fecha Solicitud", "Fecha Solicitud:", "Total Fecha :", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.orden);
        auto &f = Abrir();
        // The button's name comes from the table and the result of the search is used unchecked,
        // so every name in the table has to be the object name of a radio button of the form.
        f.findChild<QRadioButton *>(QString::fromLatin1(c.orden))->setChecked(true);
        const QStringList paginas = Previsualizar(f);
        ASSERT_EQ(paginas.size(), 1);
        const QStringList textos = paginas[0].split(u'\n');
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("Listado de Solicitudes de Oferta ") + QString::fromUtf8(c.titulo)));
        // The sample rows give two groups under every ordering: two requests, two references and
        // two request dates. Whole texts are counted, so a caption that is part of a longer text
        // does not add to the figure.
        EXPECT_EQ(textos.count(QString::fromUtf8(c.grupo)), 2);
        // Two groups; the grand total shares its caption with the request groups' subtotals.
        EXPECT_EQ(textos.count(QString::fromUtf8(c.parciales)), QByteArrayView(c.parciales) == "Total Solicitud :" ? 3 : 2);
        // Supplier headings and supplier totals exist in the supplier ordering alone, one for each
        // of suppliers 56 and 57. The other three orderings must show none.
        EXPECT_EQ(textos.count(QStringLiteral("PROVEEDOR:")), c.proveedor ? 2 : 0);
        EXPECT_EQ(textos.count(QStringLiteral("Total Proveedor :")), c.proveedor ? 2 : 0);
        // The grand total whatever the ordering: 7 + 5 + 4.
        const qsizetype total = textos.lastIndexOf(QStringLiteral("Total Solicitud :"));
        // A missing caption gives -1, and the next line would then read the first text of the page
        // as if it were the total.
        ASSERT_GE(total, 0);
        EXPECT_EQ(textos.value(total + 1), QStringLiteral("16"));
        delete &f;
    }
}

TEST_F(ListadoSolicitudes, CantidadOfertadaYEstados)
{
    Datos();
    Oferta(10, EsteAnio(QStringLiteral("02-10")), 56, 1);
    LineaOferta(10, 1, QStringLiteral("A1"), 3, 1, 3, QStringLiteral("Ofertada"), 1, 1);
    Oferta(11, EsteAnio(QStringLiteral("02-11")), 57, 1);
    // This second offer answers the same request line as the first one, so the listing has to add
    // both: 3 + 2.5 = 5.5 on the row of A1.
    LineaOferta(11, 1, QStringLiteral("A1"), 2.5, 1, 2.5, QStringLiteral("Ofertada"), 1, 1);
    auto &f = Abrir();
    f.Terminadas->setChecked(false);
    QStringList paginas = Imprimir(f);
    ASSERT_EQ(paginas.size(), 1);
    // "C. Ofertada" of the first line: 3 + 2,5; the totals add it.
    EXPECT_TRUE(paginas[0].contains(QRegularExpression(QStringLiteral("A1\\s+Pieza A1\\s+7\\s+UD\\s+15/05/\\d+\\s+5,5\\s+Pendiente"))))
        << paginas[0].toStdString();
    // With the finished line left out, request 1 adds up to 7 + 5 = 12 requested, against the 5.5
    // offered on its first line.
    EXPECT_TRUE(paginas[0].contains(QRegularExpression(QStringLiteral("Total Solicitud :\\s+12\\s+5,5")))) << paginas[0].toStdString();
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("A3")));
    f.Pendientes->setChecked(false);
    dialogos.clear();
    EXPECT_TRUE(Imprimir(f).isEmpty());
    EXPECT_TRUE(Mostrado(QStringLiteral("¡Debe seleccionar al menos uno de los Estados!"))) << dialogos.join(u'\n').toStdString();
    // The refusal must leave the busy flag down as well, so that the form is ready for another
    // listing.
    EXPECT_FALSE(f.Listando);
}

TEST_F(ListadoSolicitudes, ReferenciaConComillaYRangoInvertido)
{
    Solicitud(1, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("O'NEILL-7"));
    LineaSolicitud(1, 1, QStringLiteral("A1"), 1);
    Solicitud(2, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("OBRA-2"));
    LineaSolicitud(2, 1, QStringLiteral("A2"), 1);
    auto &f = Abrir();
    // Both bounds are the same reference, apostrophe included, so exactly the matching request
    // must come out. An apostrophe that ended the literal too early would turn the statement into
    // an error or an empty listing.
    f.DesdeNuestraReferencia->setText(QStringLiteral("O'NEILL-7"));
    f.HastaNuestraReferencia->setText(QStringLiteral("O'NEILL-7"));
    EXPECT_EQ(Articulos(Previsualizar(f)), QStringList{QStringLiteral("A1")}) << dialogos.join(u'\n').toStdString();
    f.DesdeNuestraReferencia->setText(QStringLiteral("Z"));
    f.HastaNuestraReferencia->setText(QStringLiteral("A"));
    dialogos.clear();
    // From Z to A no reference fits. The listing has to end with the message that there is no
    // data, not with an empty page.
    EXPECT_TRUE(Previsualizar(f).isEmpty());
    EXPECT_TRUE(Mostrado(QStringLiteral("No existen datos para listar")));
}

TEST_F(ListadoSolicitudes, UnaSentenciaQueFallaDejaElDialogoListarYCerrar)
{
    Datos();
    auto &f = Abrir();
    // A table of that name without the join column: the listing's query raises.
    Ejecutar(QStringLiteral("DROP TABLE SOLICTD"));
    Ejecutar(QStringLiteral("CREATE TABLE SOLICTD (Otra INTEGER)"));
    EXPECT_TRUE(Imprimir(f).isEmpty());
    // After the exception the form must be as it was before: busy flag down and no wait cursor
    // left on the application's stack of cursors.
    EXPECT_FALSE(f.Listando);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The failure is reported.
    EXPECT_FALSE(dialogos.isEmpty());
    dialogos.clear();
    Ejecutar(QStringLiteral("DROP TABLE SOLICTD"));
    // Dropping the table took its rows with it, so the kernel makes it again and request 1 is
    // inserted once more. The request lines were not touched, which is why one page comes out
    // without writing them again.
    ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QStringLiteral("SOLICTD"), QStringLiteral("Database"), QString()));
    Solicitud(1, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("OBRA-1"));
    EXPECT_EQ(Imprimir(f).size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(f.Close());
}

TEST_F(ListadoSolicitudes, MemoDeUnDialogoDeSolicitudesConSusValoresIniciales)
{
    Datos();
    // The parameter is set before the form is opened and makes the listing add a text with its
    // restrictions and options, which the loop below picks out by its first word.
    Parametro(QStringLiteral("ListarRestricciones"), QStringLiteral("SI"));
    auto &f = Abrir();
    const QStringList paginas = Previsualizar(f);
    ASSERT_EQ(paginas.size(), 1);
    QString memo;
    for (const QString &t : paginas[0].split(u'\n'))
        if (t.startsWith(QLatin1String("RESTRICCIONES"))) memo = t;
    const QString hasta = QStringLiteral("31/12/") + corto;
    // The text spells the untouched selection of the form: codes from 0 to 999999999, and text
    // bounds from empty up to a run of z as long as the box allows, 30 for the article and 20 for
    // the reference.
    EXPECT_EQ(memo, QStringLiteral("RESTRICCIONES Y OPCIONES DEL LISTADO: Desde Solicitud: 0, Hasta Solicitud: 999999999, "
                                   "Desde Fecha Solicitud: 1/1/")
                        + corto + QStringLiteral(", Hasta Fecha Solicitud: ") + hasta
                        + QStringLiteral(", Desde Fecha Limite: , Hasta Fecha Limite: ") + hasta
                        + QStringLiteral(", Desde Proveedor: 0, Hasta Proveedor: 999999999, Desde Articulo: , Hasta Articulo: ")
                        + QString(30, u'z') + QStringLiteral(", Desde Fecha Entrega: , Hasta Fecha Entrega: ") + hasta
                        + QStringLiteral(", Desde Nuestra Referencia: , Hasta Nuestra Referencia: ") + QString(20, u'z')
                        + QStringLiteral(", Por Nº Solicitud, Pendientes, Terminadas, "));
}

TEST_F(ListadoSolicitudes, SentenciaConLiteralesSeguros)
{
    TSeleccionListadoSolicitudes &s = SeleccionListadoSolicitudes;
    // The selection is a global that the listing form shares, so it is copied here and put back on
    // the last line. Between both there are only non-fatal checks, so the restoring line is
    // reached even when one of them fails.
    const TSeleccionListadoSolicitudes antes = s;
    // A freshly built selection has both states ticked and no lower deadline. The checks below on
    // the state list and on the empty deadline rely on those defaults.
    s = TSeleccionListadoSolicitudes{};
    s.DesdeArticulo = QStringLiteral("x' OR '1'='1");
    s.HastaNuestraReferencia = QStringLiteral("O'NEILL-7");
    s.DesdeFechaSolicitud = EncodeDate(2026, 1, 1);
    s.HastaFechaSolicitud = EncodeDate(2026, 12, 31);
    const QString sql = TfOPQRLSOL::SentenciaListado(QString(), QString());
    // Each apostrophe of the value is doubled, so x' OR '1'='1 stays one text literal that is
    // compared with the article code, and the condition inside it is never evaluated.
    EXPECT_TRUE(sql.contains(QStringLiteral("L.CodigoArticulo >= 'x'' OR ''1''=''1'"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("L.NuestraReferencia <= 'O''NEILL-7'")));
    // Without a lower deadline the requests without one pass.
    EXPECT_TRUE(sql.contains(QStringLiteral("(S.FechaLimite IS NULL OR (S.FechaLimite >= ")));
    EXPECT_TRUE(sql.contains(QStringLiteral(" AND L.Estado IN ('Pendiente', 'Terminada')")));
    EXPECT_TRUE(sql.endsWith(QStringLiteral(" ORDER BY L.NumeroSolicitud, L.Linea")));
    s.Pendientes = s.Terminadas = false;
    // With neither state ticked there is no statement at all. The dialog meets the same selection
    // with its message asking for at least one state.
    EXPECT_TRUE(TfOPQRLSOL::SentenciaListado(QString(), QString()).isEmpty());
    s = antes;
}

} // namespace
