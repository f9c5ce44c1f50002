/*
 * Builds the print preview dialog around a ReportRenderer: a tool bar, a side panel with outline
 * and thumbnails, a scrolling PageView and a status line. showPage() is the one place that renders
 * the current page at the current zoom, marks search hits on it and moves the spin box, outline
 * and thumbnail list to it. Navigation, zoom and search only change m_page, m_zoom or m_hit and
 * then call showPage(); m_syncing keeps the controls' own change signals from re-entering
 * setCurrentPage(). Rendered images are cached per page and zoom, and printing and PDF output go
 * through the renderer under a busy cursor.
 */
#include "report/ReportPreview.h"

#include "widgets/GuardedHandler.h"

#include "report/PagePainter.h"
#include "report/PageView.h"
#include "report/ReportRenderer.h"
#include "report/ThumbnailModel.h"
#include "widgets/SystemDialogs.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>

namespace report {

namespace {

constexpr double MmPerInch = 25.4;
constexpr int ThumbnailWidth = 150;

// Hourglass while the report goes to a device; restored on every way out.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A tool bar button; with an icon the button shows only the icon, the text goes to the tooltip.
QAction* toolAction(QToolBar* bar, const QString& name, const QString& text, QStyle::StandardPixmap icon,
                    const QKeySequence& shortcut, const QString& shortText = {}) {
    QAction* action = bar->addAction(text);
    action->setObjectName(name);
    if (!shortText.isEmpty())
        action->setIconText(shortText);
    // SP_CustomBase stands for "no icon": such actions show their text, or shortText when given,
    // e.g. "+" for zooming in.
    if (icon != QStyle::SP_CustomBase) {
        action->setIcon(bar->style()->standardIcon(icon));
        // The button for the action exists here because addAction above has already created it.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The tooltip carries the shortcut in the platform's notation, e.g. "Drucken (Ctrl+P)".
        action->setToolTip(QStringLiteral("%1 (%2)").arg(text, shortcut.toString(QKeySequence::NativeText)));
    } else {
        action->setToolTip(text);
    }
    return action;
}

} // namespace

ReportPreview::ReportPreview(const ReportLayout& layout, ReportPipeline* pipeline,
                             const ReportFormats& formats, QWidget* parent)
    : QDialog(parent), m_renderer(std::make_unique<ReportRenderer>(layout, pipeline, formats)),
      m_search(std::make_unique<ReportTextSearch>(*m_renderer)), m_pdfFileName(defaultPdfFileName()) {
    setObjectName(QStringLiteral("ReportPreview"));
    const QString name = layout.settings.documentName;
    setWindowTitle(name.isEmpty() ? QStringLiteral("Vorschau") : QStringLiteral("Vorschau – %1").arg(name));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // The widgets must exist before showPage() below, which fills them.
    buildWindow();
    setWindowState(windowState() | Qt::WindowMaximized);
    showPage();
}

ReportPreview::~ReportPreview() = default;

QString ReportPreview::defaultPdfFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Report.pdf");
}

int ReportPreview::pageCount() const {
    return m_renderer->pageCount();
}

QString ReportPreview::searchText() const {
    return m_searchEdit->text();
}

void ReportPreview::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView;
    m_scroll->setWidget(m_view);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(buildSidePanel());
    splitter->addWidget(m_scroll);
    splitter->setStretchFactor(1, 1);
    // The side panel starts at the thumbnail width plus 90 pixels; the stretch factor gives any
    // extra width to the page area.
    splitter->setSizes({ThumbnailWidth + 90, 800});
    layout->addWidget(splitter, 1);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_status->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(m_status);
}

QWidget* ReportPreview::buildToolBar() {
    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("previewToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    connect(toolAction(bar, QStringLiteral("printAction"), QStringLiteral("Drucken"), QStyle::SP_CustomBase,
                       QKeySequence::Print),
            &QAction::triggered, this, [this] { widgets::callGuarded([this] { printReport(); }); });
    connect(toolAction(bar, QStringLiteral("pdfAction"), QStringLiteral("Als PDF speichern"),
                       QStyle::SP_CustomBase, QKeySequence::Save),
            &QAction::triggered, this, [this] { widgets::callGuarded([this] { saveAsPdf(); }); });
    bar->addSeparator();

    connect(toolAction(bar, QStringLiteral("firstPageAction"), QStringLiteral("Erste Seite"),
                       QStyle::SP_MediaSkipBackward, QKeySequence(Qt::CTRL | Qt::Key_Home)),
            &QAction::triggered, this, &ReportPreview::firstPage);
    connect(toolAction(bar, QStringLiteral("previousPageAction"), QStringLiteral("Vorherige Seite"),
                       QStyle::SP_MediaSeekBackward, QKeySequence(Qt::Key_PageUp)),
            &QAction::triggered, this, &ReportPreview::previousPage);
    m_pageSpin = new QSpinBox;
    m_pageSpin->setObjectName(QStringLiteral("pageSpin"));
    // The page count is already known because the renderer ran its first pass in the constructor.
    m_pageSpin->setRange(1, pageCount());
    // Without keyboard tracking, typing "12" does not jump to page 1 on the way; the value only
    // changes on Enter or when focus leaves.
    m_pageSpin->setKeyboardTracking(false);
    m_pageSpin->setAccessibleName(QStringLiteral("Seite"));
    bar->addWidget(m_pageSpin);
    m_pageTotal = new QLabel(QStringLiteral(" von %1 ").arg(pageCount()));
    m_pageTotal->setObjectName(QStringLiteral("pageTotalLabel"));
    bar->addWidget(m_pageTotal);
    // The spin box counts from 1, pages from 0.
    connect(m_pageSpin, &QSpinBox::valueChanged, this, [this](int value) { setCurrentPage(value - 1); });
    connect(toolAction(bar, QStringLiteral("nextPageAction"), QStringLiteral("Nächste Seite"),
                       QStyle::SP_MediaSeekForward, QKeySequence(Qt::Key_PageDown)),
            &QAction::triggered, this, &ReportPreview::nextPage);
    connect(toolAction(bar, QStringLiteral("lastPageAction"), QStringLiteral("Letzte Seite"),
                       QStyle::SP_MediaSkipForward, QKeySequence(Qt::CTRL | Qt::Key_End)),
            &QAction::triggered, this, &ReportPreview::lastPage);
    bar->addSeparator();

    connect(toolAction(bar, QStringLiteral("zoomOutAction"), QStringLiteral("Verkleinern"),
                       QStyle::SP_CustomBase, QKeySequence::ZoomOut, QStringLiteral("−")),
            &QAction::triggered, this, &ReportPreview::zoomOut);
    m_zoomLabel = new QLabel;
    m_zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
    // Sized for the widest text, the top zoom level, so that the label keeps its width while
    // zooming.
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral(" 400 % ")));
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_zoomLabel);
    connect(toolAction(bar, QStringLiteral("zoomInAction"), QStringLiteral("Vergrößern"),
                       QStyle::SP_CustomBase, QKeySequence::ZoomIn, QStringLiteral("+")),
            &QAction::triggered, this, &ReportPreview::zoomIn);
    connect(toolAction(bar, QStringLiteral("zoom100Action"), QStringLiteral("Originalgröße"),
                       QStyle::SP_CustomBase, QKeySequence(Qt::CTRL | Qt::Key_0)),
            &QAction::triggered, this, [this] { setZoom(100); });
    bar->addSeparator();

    m_searchEdit = new QLineEdit(QStringLiteral("<Suchtext>"));
    m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
    m_searchEdit->setClearButtonEnabled(true);
    // A narrow window must not squeeze the default text: the tool bar moves what does not fit
    // into its extension menu instead. The rest is the frame, margins and the clear button.
    m_searchEdit->setMinimumWidth(m_searchEdit->fontMetrics().horizontalAdvance(m_searchEdit->text()) + 40);
    m_searchEdit->setMaximumWidth(220);
    m_searchEdit->setToolTip(QStringLiteral("Text im Bericht suchen"));
    bar->addWidget(m_searchEdit);
    connect(m_searchEdit, &QLineEdit::returnPressed, this, &ReportPreview::findNext);
    // Any edit drops the current hit, so the next search starts from the page shown instead of
    // continuing from a hit of the old text.
    connect(m_searchEdit, &QLineEdit::textEdited, this, [this] { m_hit.reset(); });
    connect(toolAction(bar, QStringLiteral("findNextAction"), QStringLiteral("Weitersuchen"),
                       QStyle::SP_ArrowDown, QKeySequence::FindNext),
            &QAction::triggered, this, &ReportPreview::findNext);
    connect(toolAction(bar, QStringLiteral("findPreviousAction"), QStringLiteral("Rückwärts suchen"),
                       QStyle::SP_ArrowUp, QKeySequence::FindPrevious),
            &QAction::triggered, this, &ReportPreview::findPrevious);
    // The Find shortcut belongs to the dialog, not to a tool bar button, so it works from anywhere
    // in the window and only focuses the search box.
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        m_searchEdit->setFocus();
        m_searchEdit->selectAll();
    });
    addAction(find);

    // The expanding spacer pushes the Close button to the right end of the bar.
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    connect(toolAction(bar, QStringLiteral("closeAction"), QStringLiteral("Schließen"),
                       QStyle::SP_DialogCloseButton, QKeySequence()),
            &QAction::triggered, this, &QDialog::accept);
    m_zoomLabel->setText(QStringLiteral("%1 %").arg(m_zoom));
    return bar;
}

QWidget* ReportPreview::buildSidePanel() {
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("sideTabs"));

    m_outline = new QTreeWidget;
    m_outline->setObjectName(QStringLiteral("outlineTree"));
    m_outline->setHeaderHidden(true);
    m_outline->setRootIsDecorated(false);
    QList<QTreeWidgetItem*> nodes;
    // One node per page, so a node's top-level index equals its page number.
    nodes.reserve(pageCount());
    for (int page = 0; page < pageCount(); ++page)
        nodes.append(new QTreeWidgetItem({QStringLiteral("Seite %1").arg(page + 1)}));
    m_outline->addTopLevelItems(nodes);
    connect(m_outline, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            setCurrentPage(m_outline->indexOfTopLevelItem(item));
    });
    tabs->addTab(m_outline, QStringLiteral("Gliederung"));

    m_thumbnails = new ThumbnailModel(*m_renderer, ThumbnailWidth, this);
    m_thumbnailList = new QListView;
    m_thumbnailList->setObjectName(QStringLiteral("thumbnailList"));
    m_thumbnailList->setViewMode(QListView::IconMode);
    m_thumbnailList->setFlow(QListView::TopToBottom);
    m_thumbnailList->setWrapping(false);
    m_thumbnailList->setMovement(QListView::Static);
    m_thumbnailList->setResizeMode(QListView::Adjust);
    m_thumbnailList->setUniformItemSizes(true);
    m_thumbnailList->setIconSize(m_thumbnails->iconSize());
    m_thumbnailList->setSpacing(6);
    m_thumbnailList->setModel(m_thumbnails);
    connect(m_thumbnailList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid())
                    setCurrentPage(index.row());
            });
    tabs->addTab(m_thumbnailList, QStringLiteral("Miniaturansichten"));
    return tabs;
}

double ReportPreview::screenDpi() const {
    return logicalDpiX();
}

QImage ReportPreview::pageImage(int page) {
    // The page goes into the upper bits and the zoom into the lower 16, e.g. page 3 at 150 % gives
    // 196608 + 150 = 196758; zoom never exceeds 400, so keys cannot clash.
    const qint64 key = (qint64(page) << 16) | m_zoom;
    // The cache holds four images and owns them; a copy is returned, so a later eviction cannot
    // affect the caller.
    if (QImage* cached = m_images.object(key))
        return *cached;
    // The zoom scales the resolution, e.g. 96 dpi at 150 % renders at 144 dpi.
    const QImage image = m_renderer->pageImage(page, screenDpi() * m_zoom / 100.0);
    m_images.insert(key, new QImage(image));
    return image;
}

void ReportPreview::showPage() {
    const QImage image = pageImage(m_page);
    // Hits are collected only once a search has run.
    m_pageHits = m_hitText.isEmpty() ? QList<TextHit>() : m_search->hitsOnPage(m_page, m_hitText);
    QList<QRectF> marks;
    int current = -1;
    if (!m_pageHits.isEmpty()) {
        // Measure on a device of the page image's resolution; nothing is drawn.
        QImage probe(1, 1, QImage::Format_RGB32);
        probe.setDotsPerMeterX(image.dotsPerMeterX());
        probe.setDotsPerMeterY(image.dotsPerMeterY());
        QPainter painter(&probe);
        PagePainter measure(painter);
        const QList<PlacedItem> items = m_renderer->composePage(m_page);
        for (const TextHit& hit : m_pageHits) {
            // current ends up as the position of the shown hit among the marks, or -1 when it is
            // not on this page.
            if (m_hit && hit == *m_hit)
                current = static_cast<int>(marks.size());
            // hit.item indexes the page's composed items, so the measured rectangle lies in the
            // image's pixels.
            marks.append(measure.hitRect(items[hit.item], hit.start, hit.length));
        }
    }
    m_view->setPage(image, marks, current);

    // The controls follow the page without asking for it again.
    m_syncing = true;
    // These setters emit their change signals; setCurrentPage() sees m_syncing and returns at
    // once.
    m_pageSpin->setValue(m_page + 1);
    m_outline->setCurrentItem(m_outline->topLevelItem(m_page));
    m_thumbnailList->setCurrentIndex(m_thumbnails->index(m_page));
    m_syncing = false;
    m_zoomLabel->setText(QStringLiteral("%1 %").arg(m_zoom));
    // With a hit, the caller writes its own status text afterwards.
    if (!m_hit)
        m_status->setText(QStringLiteral("Seite %1 von %2").arg(m_page + 1).arg(pageCount()));
}

void ReportPreview::setCurrentPage(int page) {
    if (m_syncing)
        return;
    // Steps past either end are clamped, e.g. nextPage() on the last page stays there and returns
    // below.
    page = std::clamp(page, 0, pageCount() - 1);
    // The early return only applies once an image is shown, so the first call always renders.
    if (page == m_page && !m_view->image().isNull())
        return;
    m_page = page;
    // A hit is kept only while its page is shown.
    if (m_hit && m_hit->page != page)
        m_hit.reset();
    showPage();
    // A new page starts at its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::firstPage() {
    setCurrentPage(0);
}

void ReportPreview::previousPage() {
    setCurrentPage(m_page - 1);
}

void ReportPreview::nextPage() {
    setCurrentPage(m_page + 1);
}

void ReportPreview::lastPage() {
    setCurrentPage(pageCount() - 1);
}

void ReportPreview::setZoom(int percent) {
    // The zoom is limited to the first and last level, 10 to 400 %.
    percent = std::clamp(percent, ZoomLevels[0], ZoomLevels[std::size(ZoomLevels) - 1]);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    showPage();
}

void ReportPreview::zoomIn() {
    // The first level above the current zoom wins, e.g. 110 % goes to 125 %; at 400 % nothing
    // happens.
    for (int level : ZoomLevels) {
        if (level > m_zoom) {
            setZoom(level);
            return;
        }
    }
}

void ReportPreview::zoomOut() {
    // Mirrors zoomIn(): walking backwards, the first level below the current zoom wins; at 10 %
    // nothing happens.
    for (auto it = std::rbegin(ZoomLevels); it != std::rend(ZoomLevels); ++it) {
        if (*it < m_zoom) {
            setZoom(*it);
            return;
        }
    }
}

void ReportPreview::setSearchText(const QString& text) {
    m_searchEdit->setText(text);
    m_hit.reset();
}

bool ReportPreview::findNext() {
    const QString text = searchText();
    // Without a hit to go on from, start before everything on the page shown.
    const TextHit from = m_hit && m_hitText == text ? *m_hit : TextHit{m_page, -1, 0, 0};
    // Stored before searching so that showPage() marks hits of this text.
    m_hitText = text;
    showHit(m_search->findNext(text, from));
    return m_hit.has_value();
}

bool ReportPreview::findPrevious() {
    const QString text = searchText();
    // INT_MAX as the item index starts the backward search after everything on the page.
    const TextHit from = m_hit && m_hitText == text ? *m_hit : TextHit{m_page, INT_MAX, 0, 0};
    m_hitText = text;
    showHit(m_search->findPrevious(text, from));
    return m_hit.has_value();
}

void ReportPreview::showHit(const std::optional<TextHit>& hit) {
    m_hit = hit;
    // Not found: the page is redrawn without a current mark and the status says so.
    if (!hit) {
        showPage();
        m_status->setText(QStringLiteral("„%1“ wurde nicht gefunden.").arg(m_hitText));
        return;
    }
    // m_page is set directly instead of through setCurrentPage(), which would skip an unchanged
    // page and scroll to the top; here the view scrolls to the mark instead.
    m_page = hit->page;
    showPage();
    m_status->setText(QStringLiteral("„%1“ gefunden auf Seite %2.").arg(m_hitText).arg(hit->page + 1));
    // The position in m_pageHits matches the view's marks, because showPage() built both in the
    // same order.
    const int current = static_cast<int>(m_pageHits.indexOf(*hit));
    if (current >= 0) {
        const QRectF mark = m_view->toWidget(m_view->hits().value(current));
        // Centres the view on the mark if needed, keeping 80 pixels around it.
        m_scroll->ensureVisible(qRound(mark.center().x()), qRound(mark.center().y()), 80, 80);
    }
}

bool ReportPreview::printReport() {
    QPrinter printer(QPrinter::HighResolution);
    m_renderer->setUpPrinter(printer);
    if (!widgets::SystemDialogs::askPrinter(printer, this))
        return false;
    // The current-page choice becomes an explicit one-page range; printer pages count from 1.
    if (printer.printRange() == QPrinter::CurrentPage) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(m_page + 1, m_page + 1);
    }
    // The busy cursor appears only after the dialog closes and lasts until print() returns or
    // throws.
    const BusyCursor busy;
    m_renderer->print(printer);
    return true;
}

QString ReportPreview::saveAsPdf() {
    const QString fileName = widgets::SystemDialogs::saveFileName(
        this, QStringLiteral("Als PDF speichern"), m_pdfFileName, QStringLiteral("PDF-Dateien (*.pdf)"));
    if (fileName.isEmpty())
        return {};
    const BusyCursor busy;
    m_renderer->writePdf(fileName);
    // Stored only after writePdf() returns, so the next dialog suggests the last file written.
    m_pdfFileName = fileName;
    return fileName;
}

} // namespace report
