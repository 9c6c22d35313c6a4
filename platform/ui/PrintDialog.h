#pragma once
// TPrintDialog: the print dialog component. Execute shows the platform's print dialog over the
// current printer's device (Printers.h); accepted, the printer chosen becomes the current one
// and the device keeps the copies, page range and other settings chosen.
//
// Unattended runs and tests answer the dialog through AlEjecutar: the hook is given the
// dialog instead of showing it and returns whether it was accepted (it may choose a printer
// with SeleccionarImpresora first).
#include "platform/ui/RespuestaDialogo.h"

#include <QObject>
#include <QString>

#include <functional>

class TPrintDialog : public QObject, public RespuestaDialogo<TPrintDialog>
{
    Q_OBJECT
public:
    explicit TPrintDialog(QObject *Owner = nullptr);

    // Options offered in the dialog.
    bool PrintToFileEnabled() const { return m_printToFile; }
    void SetPrintToFileEnabled(bool On) { m_printToFile = On; }
    bool PageNumbersEnabled() const { return m_pageNumbers; }
    void SetPageNumbersEnabled(bool On) { m_pageNumbers = On; }
    // The page range offered (0 and 0: any page) and the one chosen.
    int MinPage() const { return m_minPage; }
    int MaxPage() const { return m_maxPage; }
    void SetPageRange(int Min, int Max) { m_minPage = Min; m_maxPage = Max; }
    int FromPage() const;
    int ToPage() const;
    int Copies() const;

    // True when the user accepted.
    bool Execute();
    // The printer chosen (the current printer's name).
    QString PrinterName() const;


private:
    bool m_printToFile = true;
    bool m_pageNumbers = true;
    int m_minPage = 0;
    int m_maxPage = 0;
};
