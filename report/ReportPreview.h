#pragma once

#include "report/ReportTextSearch.h"
#include "report/ValueFormat.h"

#include <QCache>
#include <QDialog>
#include <QImage>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QScrollArea;
class QSpinBox;
class QTreeWidget;

namespace report {

class PageView;
class ReportLayout;
class ReportPipeline;
class ReportRenderer;
class ThumbnailModel;

// The print preview: a modal, maximised window at 100 % with page navigation, zoom, an outline
// with one node per page, page thumbnails, text search, printing and saving as PDF. Pages are
// rendered when shown; only a few are kept.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // Runs the first pass at once; throws ReportError when the report cannot be prepared.
    ReportPreview(const ReportLayout& layout, ReportPipeline* pipeline, const ReportFormats& formats = {},
                  QWidget* parent = nullptr);
    ~ReportPreview() override;

    const ReportRenderer& renderer() const { return *m_renderer; }
    int pageCount() const;
    int currentPage() const { return m_page; } // from 0
    int zoom() const { return m_zoom; }        // percent
    QString searchText() const;
    std::optional<TextHit> currentHit() const { return m_hit; }
    QList<TextHit> pageHits() const { return m_pageHits; }
    PageView* pageView() const { return m_view; }

    QString pdfFileName() const { return m_pdfFileName; }
    void setPdfFileName(const QString& fileName) { m_pdfFileName = fileName; }
    // The documents folder + "/Report.pdf".
    static QString defaultPdfFileName();

    static constexpr int ZoomLevels[] = {10, 25, 50, 75, 100, 125, 150, 200, 300, 400};

public slots:
    void setCurrentPage(int page);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void setZoom(int percent);
    void zoomIn();
    void zoomOut();
    void setSearchText(const QString& text);
    // Go to the next or previous hit and mark it; false when the text does not occur.
    bool findNext();
    bool findPrevious();
    // Print through the system print dialog; false when the user cancels.
    bool printReport();
    // Ask for a file name (suggesting pdfFileName()) and write the PDF; the name, or empty on cancel.
    QString saveAsPdf();

private:
    void buildWindow();
    QWidget* buildToolBar();
    QWidget* buildSidePanel();
    void showHit(const std::optional<TextHit>& hit);
    void showPage();
    QImage pageImage(int page);
    double screenDpi() const;

    std::unique_ptr<ReportRenderer> m_renderer;
    std::unique_ptr<ReportTextSearch> m_search;
    ThumbnailModel* m_thumbnails = nullptr;
    int m_page = 0;
    int m_zoom = 100;
    std::optional<TextHit> m_hit;
    QList<TextHit> m_pageHits;
    QString m_hitText;
    QString m_pdfFileName;
    QCache<qint64, QImage> m_images{4};
    bool m_syncing = false;

    PageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QSpinBox* m_pageSpin = nullptr;
    QLabel* m_pageTotal = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QLabel* m_status = nullptr;
    QTreeWidget* m_outline = nullptr;
    QListView* m_thumbnailList = nullptr;
};

} // namespace report
