#pragma once
// The bands of a report: TQRBand (title, headers, detail, footers, summary … by its type),
// TQRChildBand (printed right after its parent band) and TQRSubDetail (the rows of a detail
// data set for each master row). A band has a colour, a font and a height; elements are placed
// on it. Before a band prints, its BeforePrint handler may change it or leave it out.
#include "platform/report/QRPrintable.h"

#include <functional>

class TDataSet;

enum class TQRBandType { rbTitle, rbPageHeader, rbDetail, rbPageFooter, rbSummary, rbGroupHeader,
                         rbGroupFooter, rbColumnHeader, rbSubDetail, rbChild, rbOverlay };

class TQRCustomBand : public TQRPrintable
{
    Q_OBJECT
public:
    explicit TQRCustomBand(QObject *Owner = nullptr);

    TQRBandType BandType() const { return m_bandType; }
    void SetBandType(TQRBandType Tipo) { m_bandType = Tipo; }

    // A band forcing a new page starts on a page of its own (unless the page has nothing
    // printed on it yet but its headers).
    bool ForceNewPage() const { return m_forceNewPage; }
    void SetForceNewPage(bool On) { m_forceNewPage = On; }

    // PrintBand comes in true; false leaves the band out of the page this time.
    std::function<void(QObject *Sender, bool &PrintBand)> BeforePrint;
    // Runs BeforePrint (when there is one) and gives its answer.
    bool DebeImprimirse();

private:
    TQRBandType m_bandType = TQRBandType::rbDetail;
    bool m_forceNewPage = false;
};

class TQRBand : public TQRCustomBand
{
    Q_OBJECT
public:
    explicit TQRBand(QObject *Owner = nullptr);
};

class TQRChildBand : public TQRCustomBand
{
    Q_OBJECT
public:
    explicit TQRChildBand(QObject *Owner = nullptr);
    // The band this one follows.
    TQRCustomBand *ParentBand() const { return m_parentBand.data(); }
    void SetParentBand(TQRCustomBand *Banda) { m_parentBand = Banda; }

private:
    QPointer<TQRCustomBand> m_parentBand;
};

class TQRSubDetail : public TQRCustomBand
{
    Q_OBJECT
public:
    explicit TQRSubDetail(QObject *Owner = nullptr);
    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *Datos) { m_dataSet = Datos; }
    // A band printed before the rows (a band of its own, placed on the report but printed
    // only here); without rows it prints only with PrintIfEmpty.
    TQRCustomBand *HeaderBand() const { return m_headerBand.data(); }
    void SetHeaderBand(TQRCustomBand *Banda) { m_headerBand = Banda; }
    bool PrintIfEmpty() const { return m_printIfEmpty; }
    void SetPrintIfEmpty(bool On) { m_printIfEmpty = On; }

private:
    TDataSet *m_dataSet = nullptr;
    QPointer<TQRCustomBand> m_headerBand;
    bool m_printIfEmpty = false;
};
