#include "gui/details/photo_panel.h"

#include "core/catalogue/add_search_key.h"
#include "core/controls/link_target.h"
#include "core/details/picture_archive_download.h"
#include "core/platform/picture_archive_copy.h"
#include "core/platform/wait_cursor.h"
#include "core/services/exchange_guard.h"
#include "core/services/http_client.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "core/text/user_text.h"
#include "gui/controls/error_report.h"
#include "gui/controls/geometry_watcher.h"
#include "gui/controls/worker_run.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <algorithm>

namespace zembrix {

namespace {

// A floating panel's place, given as the window lays it out left to right (the frame's measures
// are such), in its host as the host is laid out: mirrored right to left.
QRect InHostDirection(const QWidget* panel, const QRect& leftToRight) {
    const QWidget* host = panel->parentWidget();
    return host ? QStyle::visualRect(host->layoutDirection(), host->rect(), leftToRight) : leftToRight;
}

QFrame* NewFloatingPanel(const QString& name, QWidget* host) {
    auto* panel = new QFrame(host);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    panel->hide();
    return panel;
}

QImage PictureOf(const QLabel* label) {
    return label ? label->pixmap().toImage() : QImage();
}

} // namespace

PhotoPanel::PhotoPanel(ProgramState& state, ShownProduct& shown, QLabel* imageSI0, QLabel* imageSYM,
                       QWidget* photoHost, QWidget* symbolHost, QWidget* buttonHost)
    : QObject(photoHost), state_(state), shown_(shown), imageSI0_(imageSI0), imageSYM_(imageSYM),
      transport_(std::make_unique<HttpClient>(kSearchTimeouts)),
      archiveTransport_(std::make_unique<HttpClient>(kArchiveTimeouts)), archiveHash_(ReleasePictureArchiveHash()) {
    BuildPanels(photoHost, symbolHost, buttonHost);
    for (QObject* watched : std::initializer_list<QObject*>{imageSI0_, imageSYM_, panelPhotoHiRes_, imagePICHiRes_,
                                                            panelSymHiRes_, imageSymHiRes_})
        watched->installEventFilter(this);
    // The containers the floating panels are placed by: when they move or change size, the open
    // floating panels follow.
    for (QWidget* host : {photoHost, symbolHost, imageSI0_ ? imageSI0_->parentWidget() : nullptr})
        WatchGeometry(host, this, [this] { FollowWindowLayout(); });
}

PhotoPanel::~PhotoPanel() = default;

void PhotoPanel::BuildPanels(QWidget* photoHost, QWidget* symbolHost, QWidget* buttonHost) {
    // The floating panels have no layout: they are placed by hand above the window's panels.
    panelPhotoHiRes_ = NewFloatingPanel(QStringLiteral("PanelPhotoHiRes"), photoHost);
    imagePICHiRes_ = new QLabel(panelPhotoHiRes_);
    imagePICHiRes_->setObjectName(QStringLiteral("ImagePICHiRes"));
    imagePICHiRes_->move(15, 0);
    for (int i = 0; i < int(quickLabels_.size()); ++i) {
        quickLabels_[i] = new QLabel(panelPhotoHiRes_);
        quickLabels_[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        quickLabels_[i]->setWordWrap(true);
        // The service's names and values, and the failure quoting its answer, are text: one
        // that looks like markup is shown as it is, never as markup.
        quickLabels_[i]->setTextFormat(Qt::PlainText);
        if (i % 2 == 0) {
            QFont bold = quickLabels_[i]->font();
            bold.setBold(true);
            quickLabels_[i]->setFont(bold);
        }
        quickLabels_[i]->hide();
    }
    quickDataProblem_ = new QLabel(panelPhotoHiRes_);
    quickDataProblem_->setObjectName(QStringLiteral("QuickDataProblem"));
    quickDataProblem_->setWordWrap(true);
    quickDataProblem_->setTextFormat(Qt::PlainText);
    quickDataProblem_->hide();
    panelSymHiRes_ = NewFloatingPanel(QStringLiteral("PanelSymHiRes"), symbolHost);
    imageSymHiRes_ = new QLabel(panelSymHiRes_);
    imageSymHiRes_->setObjectName(QStringLiteral("ImageSymHiRes"));
    imageSymHiRes_->move(15, 15);

    buttonGetLocalPIC_ = new QPushButton(QStringLiteral("more quick with local pic"), buttonHost);
    buttonGetLocalPIC_->setObjectName(QStringLiteral("ButtonGetLocalPIC"));
    if (buttonHost->layout())
        buttonHost->layout()->addWidget(buttonGetLocalPIC_);
    buttonGetLocalPIC_->hide();
    connect(buttonGetLocalPIC_, &QPushButton::clicked, this, [this] { ButtonGetLocalPICClick(); });
}

void PhotoPanel::SetTransport(std::unique_ptr<HttpTransport> transport) {
    transport_ = std::move(transport);
    pictureCache_.Clear();
}

void PhotoPanel::SetArchiveTransport(std::unique_ptr<HttpTransport> transport) {
    archiveTransport_ = std::move(transport);
}

TPhotoPanelFrame PhotoPanel::Frame() const {
    return frame_ ? frame_() : TPhotoPanelFrame{};
}

const TProductNodeData* PhotoPanel::ShownRowData() const {
    const TProductNode* node = shown_.ShownRow();
    return node ? &node->Data : nullptr;
}

PictureInputs PhotoPanel::Inputs(const TProductNodeData* row, bool writingFile) const {
    PictureInputs in;
    in.HasRow = row != nullptr;
    if (row) {
        in.PartNo = row->PartNo;
        in.Kind = row->Kind;
        in.PictureId = row->PictureId;
        in.SymbolId = row->SymbolId;
    }
    in.WebBase = state_.Language.Fields.WebBase;
    in.HasPicArchive = state_.Archives.HasPicArchive;
    in.AdditionalPicturesFolder = state_.Folders.DataFolder + QStringLiteral("AdditionalPictures/");
    if (customerKey_) {
        const TCustomerKeyPictures key = customerKey_();
        in.CustomerKeyPanelVisible = key.PanelVisible;
        in.CustomerKeyIndex = key.KeyIndex;
        in.CustomerPictureFile = key.PictureFile;
        in.CustomerSymbolFile = key.SymbolFile;
    }
    in.ProgramFolder = state_.Folders.ProgramFolder;
    in.WritingFile = writingFile;
    return in;
}

PictureBytes PhotoPanel::Fetch(const PictureChoice& choice) {
    return pictureCache_.Fetch(choice, Sources());
}

std::optional<QImage> PhotoPanel::FetchImage(const PictureChoice& choice) {
    const bool read = choice.Origin == PictureOrigin::File || choice.Origin == PictureOrigin::Archive ||
                      choice.Origin == PictureOrigin::Web;
    if (!read)
        return pictureCache_.FetchImage(choice, Sources());
    if (std::optional<QImage> kept = pictureCache_.Kept(choice))
        return kept;
    const bool ownFile = choice.Origin == PictureOrigin::File;
    if (ownFile && keepOwnFileRead_ && ownFileRead_ && ownFileRead_->Path == choice.Path)
        return ownFileRead_->Image;
    const TProductNode* shown = shown_.ShownRow();
    const quint64 showing = showings_.load();
    std::optional<PictureBytes> picture = pictureCache_.Stored(choice);
    if (!picture) {
        // A later showing ends a download that waits: its picture would not be shown. So does
        // the program's quit, which would otherwise wait for the download with no window left.
        PictureSources sources = Sources();
        std::atomic<bool> quitting = false;
        sources.Abandoned = [this, showing, &quitting] {
            return quitting.load() || showings_.load() != showing;
        };
        RunOnWorkerThread(
            [&] {
                // One download at a time goes through the transport, which is not made for two
                // threads; the one before, of an earlier showing, ends as soon as this one waits.
                std::unique_lock<std::mutex> oneAtATime;
                if (choice.Origin == PictureOrigin::Web)
                    oneAtATime = std::unique_lock<std::mutex>(webFetch_);
                picture = FetchPicture(choice, sources);
            },
            {}, 50, [&quitting] { quitting = true; });
        pictureCache_.Store(choice, *picture);
    }
    if (shown_.ShownRow() != shown || showings_.load() != showing)
        return std::nullopt;
    QImage decoded = picture->Decode();
    pictureCache_.Keep(choice, decoded);
    if (ownFile && keepOwnFileRead_)
        ownFileRead_ = TOwnFileRead{choice.Path, decoded};
    return decoded;
}

PictureSources PhotoPanel::Sources() const {
    return PictureSources{state_.Archives.Pic, *transport_, state_.UserAgentText, {}};
}

void PhotoPanel::SetPhoto(const QImage& picture) {
    if (!imageSI0_)
        return;
    if (picture.isNull())
        imageSI0_->clear();
    else
        imageSI0_->setPixmap(QPixmap::fromImage(picture));
}

void PhotoPanel::SetSymbol(const QImage& picture) {
    if (!imageSYM_)
        return;
    if (picture.isNull()) {
        imageSYM_->clear();
        imageSYM_->setFixedWidth(0);
    } else {
        // A symbol is drawn at its own size; one taller than the photo panel, or more than twice
        // as wide as the panel is high (a customer's own picture may have thousands of pixels),
        // is drawn as large as fits both, its sides in proportion, so that it never takes the
        // photo's room or leaves the window.
        const QWidget* panel = imageSYM_->parentWidget();
        const int height = panel ? panel->height() : 0;
        const QSize room(2 * height, height);
        const bool fits =
            room.height() <= 0 || (picture.width() <= room.width() && picture.height() <= room.height());
        const QImage drawn =
            fits ? picture
                 : picture.scaled(picture.size().scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)),
                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        imageSYM_->setPixmap(QPixmap::fromImage(drawn));
        imageSYM_->setFixedWidth(drawn.width());
    }
}

// ---- Photo and symbol of the detail panel ----------------------------------------------------

void PhotoPanel::ShowProductPictures() {
    // A picture may come from the web: inside a waiting service call it waits its turn.
    ExchangeGuard::RunWhenIdle(this, [this] {
        const TProductNodeData* row = ShownRowData();
        TPicturesShowing showing = PicturesOf(row);
        // The same pictures asked for again while they are being fetched (the details of one
        // product are shown twice by a search and its selection): the fetch under way goes on and
        // shows them, rather than ending for a new fetch of the same pictures.
        if (picturesUnderWay_ && picturesUnderWay_->SameAs(showing))
            return;
        showing.Number = ++showings_;
        picturesUnderWay_ = showing;
        LoadProductPhoto(row);
        // Another product shown while the photo was read has shown its own pictures.
        if (ShownRowData() == row)
            LoadProductSymbol(row);
        if (picturesUnderWay_ && picturesUnderWay_->Number == showing.Number)
            picturesUnderWay_.reset();
    });
}

PhotoPanel::TPicturesShowing PhotoPanel::PicturesOf(const TProductNodeData* row) const {
    const PictureInputs in = Inputs(row, false);
    TPicturesShowing showing;
    showing.Row = row;
    showing.Photo = ChoosePictureSource(ProductPicture::Photo, in);
    showing.Symbol = ChoosePictureSource(ProductPicture::Symbol, in);
    showing.LargePhoto = panelPhotoHiRes_->isVisible();
    showing.LargeSymbol = panelSymHiRes_->isVisible();
    return showing;
}

bool PhotoPanel::TPicturesShowing::SameAs(const TPicturesShowing& other) const {
    const auto same = [](const PictureChoice& a, const PictureChoice& b) {
        return a.Origin == b.Origin && a.Path == b.Path && a.Address == b.Address;
    };
    return Row == other.Row && same(Photo, other.Photo) && same(Symbol, other.Symbol) &&
           LargePhoto == other.LargePhoto && LargeSymbol == other.LargeSymbol;
}

// The room of the "no product" picture: the photo's width and its panel's height, the measures
// from which the window sizes the photo panel, so the picture keeps the panel as it is.
QSize PhotoPanel::NoProductRoom() const {
    if (!imageSI0_ || !imageSI0_->isVisible())
        return {};
    const QWidget* panel = imageSI0_->parentWidget();
    return {imageSI0_->width(), panel ? panel->height() : imageSI0_->height()};
}

void PhotoPanel::LoadProductPhoto(const TProductNodeData* row) {
    keepOwnFileRead_ = true;
    ownFileRead_.reset();
    const auto forget = qScopeGuard([this] {
        keepOwnFileRead_ = false;
        ownFileRead_.reset();
    });
    const PictureChoice choice = ChoosePictureSource(ProductPicture::Photo, Inputs(row, false));
    if (choice.Address)
        photoUrl_ = *choice.Address;
    if (choice.Origin == PictureOrigin::NoConnection) {
        // No product: the "no product" picture in the room the photo has, which leaves the
        // window's layout as the details set it.
        SetPhoto(NoConnectionPicture(NoProductRoom()));
        Q_EMIT PhotoShown();
        return;
    }
    // A picture that cannot be had clears the photo: never the last product's.
    const std::optional<QImage> picture = FetchImage(choice);
    if (!picture)
        return;
    SetPhoto(*picture);
    const TPhotoPanelFrame frame = Frame();
    if (row && row->Kind == u"A") {
        if (panelPhotoHiRes_->isVisible())
            ShowPhotoHiRes(true, false);
        else if (frame.PanelSubTopHeight > frame.SplitterTopMinimum)
            ShowPhotoHiRes(false, false);
    } else if (choice.Origin == PictureOrigin::Archive || choice.Origin == PictureOrigin::Web) {
        switch (HiResFollowsPhoto(panelPhotoHiRes_->isVisible(), state_.Archives.HasPicArchive, frame)) {
        case THiResFollow::RefillWithQuickData:
            ShowPhotoHiRes(false, true);
            break;
        case THiResFollow::Refill:
            ShowPhotoHiRes(false, false);
            break;
        case THiResFollow::Nothing:
            break;
        }
    } else if (panelPhotoHiRes_->isVisible()) {
        // A customer's own picture, or none: the open large photo takes this product's (or
        // closes), never keeping the one of the product before.
        ShowPhotoHiRes(false, true);
    }
    Q_EMIT PhotoShown();
}

void PhotoPanel::LoadProductSymbol(const TProductNodeData* row) {
    if (!row) {
        // No product: no symbol, never the last product's beside the "no product" picture. The
        // symbol keeps its room, so the panel keeps its width.
        if (imageSYM_)
            imageSYM_->clear();
        panelSymHiRes_->hide();
        return;
    }
    const PictureChoice choice = ChoosePictureSource(ProductPicture::Symbol, Inputs(row, false));
    if (choice.Address)
        symbolUrl_ = *choice.Address;
    const std::optional<QImage> picture = FetchImage(choice);
    if (!picture)
        return;
    SetSymbol(*picture);
    const bool ownFile = choice.Origin == PictureOrigin::File; // additional product or customer key
    if (ownFile) {
        // The open large symbol is the product's before: it closes, a click opens this one's.
        panelSymHiRes_->hide();
    } else if (row->SymbolId.isEmpty()) {
        panelSymHiRes_->hide();
    } else if (panelSymHiRes_->isVisible()) {
        LoadSymbolHiRes(row->SymbolId);
    }
    Q_EMIT PhotoShown();
}

// ---- High-resolution photo ---------------------------------------------------------------------

std::optional<QImage> PhotoPanel::LoadPhotoHiRes(const TProductNodeData& row) {
    const PictureChoice choice = ChoosePictureSource(ProductPicture::PhotoHiRes, Inputs(&row, false));
    photoHiResUrl_ = choice.Address.value_or(QString());
    imagePICHiRes_->clear();
    imagePICHiRes_->setEnabled(false);
    std::optional<QImage> decoded = FetchImage(choice);
    if (!decoded || decoded->isNull())
        return std::nullopt;
    return decoded;
}

PictureChoice PhotoPanel::ExportPictureChoice(ProductPicture picture, const TProductNodeData& row,
                                              const QString& custPartNo) const {
    // A configurable line's large photo: the picture its own customer key names, when readable.
    if (picture == ProductPicture::PhotoHiRes && row.Kind == u"F" && !custPartNo.isEmpty())
        for (const TAddSearchKey& key : state_.Customer.AddSearchKeys.Keys())
            if (key.CustomerKey == custPartNo && !key.Picture.isEmpty()) {
                const QString file = ExpandLocalFilePath(key.Picture, state_.Folders.ProgramFolder);
                if (QFileInfo(file).isReadable())
                    return PictureChoice{PictureOrigin::File, file, std::nullopt};
                break;
            }
    PictureInputs in = Inputs(&row, true);
    in.CustomerKeyPanelVisible = false;
    in.CustomerKeyIndex = 0;
    in.CustomerPictureFile.clear();
    in.CustomerSymbolFile.clear();
    return ChoosePictureSource(picture, in);
}

void PhotoPanel::FillExportPictureSources(TExportPictureSources& sources) {
    sources.Choose = [this](ProductPicture picture, const TProductNodeData& row, const QString& custPartNo) {
        return ExportPictureChoice(picture, row, custPartNo);
    };
    // A local picture only: the archive and files are read here, the web by the export.
    sources.ReadLocal = [this](const PictureChoice& choice) {
        if (choice.Origin != PictureOrigin::File && choice.Origin != PictureOrigin::Archive)
            return PictureBytes{};
        return Fetch(choice);
    };
}

void PhotoPanel::ShowPhotoHiRes(bool show, bool withQuickData) {
    const TProductNodeData* row = ShownRowData();
    if (!row || row->IsGroupRow)
        return;
    WaitCursor wait;
    std::optional<QImage> picture;
    if (row->Kind != u"A") {
        picture = LoadPhotoHiRes(*row);
        // Another product shown while the photo was read has placed its own.
        if (ShownRowData() != row)
            return;
    } else {
        const QImage shown = PictureOf(imageSI0_);
        if (!shown.isNull())
            picture = shown;
    }
    if (!picture) {
        // No large photo: no empty panel either.
        imagePICHiRes_->clear();
        HidePhotoHiRes();
        return;
    }
    ShowHiResPicture(*picture, show);
    // After a failure no further product asks while the large photo stays open.
    if (withQuickData && !quickDataSuppressed_ && quickDataProblem_->text().isEmpty())
        Q_EMIT QuickDatasheetRequested(row->PartNo);
}

void PhotoPanel::ShowHiResPicture(const QImage& picture, bool show) {
    // The label keeps the picture itself for copies.
    imagePICHiRes_->setScaledContents(true);
    imagePICHiRes_->setPixmap(QPixmap::fromImage(picture));
    imagePICHiRes_->setEnabled(true);
    if (show)
        panelPhotoHiRes_->show();
    SetPhoto(picture);
    PlacePhotoHiResPanel();
}

void PhotoPanel::PlacePhotoHiResPanel() {
    // Drawn scaled into the room the top panel leaves, the panel at its right edge. The quick
    // datasheet's lines go below the picture, down into the host; where the host has no room
    // for all of them, the picture gives way (a narrower picture makes the lines wrap more, so
    // the room is measured again for it).
    const QWidget* host = panelPhotoHiRes_->parentWidget();
    const QSize hostSize = host ? host->size() : QSize();
    const QSize picture = imagePICHiRes_->pixmap().size();
    const TPhotoPanelFrame frame = Frame();
    QSize drawn = PhotoHiResPictureSize(picture, frame, hostSize);
    for (int round = 0; round < 3; ++round) {
        const int lines = HiResLinesHeight(PhotoHiResGeometry(drawn, frame).width());
        const QSize fitting = PhotoHiResPictureSize(picture, frame, hostSize, lines);
        if (fitting == drawn)
            break;
        drawn = fitting;
    }
    imagePICHiRes_->resize(drawn);
    panelPhotoHiRes_->setGeometry(InHostDirection(panelPhotoHiRes_, PhotoHiResGeometry(drawn, frame)));
    panelPhotoHiRes_->raise();
    LayoutHiResLabels();
}

void PhotoPanel::ForEachHiResLine(int panelWidth, const std::function<void(QLabel*, QRect)>& line) const {
    // The failure of the quick datasheet first, then the pairs (none after a failure): a name
    // as wide as the panel, its value 5 in from each side; each as high as its text wraps.
    int top = 0;
    for (int i = -1; i < int(quickLabels_.size()); ++i) {
        QLabel* label = i < 0 ? quickDataProblem_ : quickLabels_[size_t(i)];
        const bool name = i % 2 == 0 || i < 0;
        const int width = std::max(0, name ? panelWidth : panelWidth - 10);
        const int height = label->text().isEmpty() ? 0 : std::max(0, label->heightForWidth(width));
        line(label, QRect(name ? 0 : 5, top, width, height));
        top += height;
    }
}

int PhotoPanel::HiResLinesHeight(int panelWidth) const {
    int height = 0;
    ForEachHiResLine(panelWidth, [&height](QLabel*, QRect place) { height += place.height(); });
    return height;
}

void PhotoPanel::FollowWindowLayout() {
    // An open panel keeps its place and its room in a resized window: left where it was, it
    // stood in the middle of a wider window and was cut, or outside, in a narrower one.
    if (panelPhotoHiRes_->isVisible() && !imagePICHiRes_->pixmap().isNull())
        PlacePhotoHiResPanel();
    if (panelSymHiRes_->isVisible() && !imageSymHiRes_->pixmap().isNull())
        PlaceSymbolHiResPanel();
}

void PhotoPanel::LayoutHiResLabels() {
    const int width = panelPhotoHiRes_->width();
    const int first = HiResLabelTop(imagePICHiRes_->size());
    int bottom = first;
    ForEachHiResLine(width, [&](QLabel* label, QRect place) {
        place.translate(0, first);
        label->setGeometry(place);
        label->setVisible(!label->text().isEmpty());
        bottom = place.bottom() + 1;
    });
    // The panel grows to hold the pairs it shows.
    if (bottom > first)
        panelPhotoHiRes_->resize(width, std::max(panelPhotoHiRes_->height(), bottom + 5));
}

void PhotoPanel::ShowQuickDatasheetPairs(const QList<TQuickDatasheetRow>& rows) {
    for (int i = 0; i < int(quickLabels_.size()); ++i) {
        const int pair = i / 2;
        // The service's texts with each line's directional runs closed at its end, so that none
        // reverses or reorders the lines after it.
        quickLabels_[i]->setText(
            pair < rows.size() ? CloseDirectionalRunsPerLine(i % 2 == 0 ? rows[pair].Name : rows[pair].Value)
                               : QString());
        // Each line's hint holds its pair whole.
        quickLabels_[i]->setToolTip(pair < rows.size()
                                        ? CloseDirectionalRunsPerLine(rows[pair].Name) + u'\n' +
                                              CloseDirectionalRunsPerLine(rows[pair].Value)
                                        : QString());
    }
    if (!imagePICHiRes_->pixmap().isNull())
        PlacePhotoHiResPanel();
}

void PhotoPanel::ShowQuickDatasheetProblem(const QString& message) {
    // A quoted answer's control characters as escapes, as in every message box.
    quickDataProblem_->setText(VisibleControlCharacters(message));
    if (!imagePICHiRes_->pixmap().isNull())
        PlacePhotoHiResPanel();
}

void PhotoPanel::HidePhotoHiRes() {
    panelPhotoHiRes_->hide();
    // The next opening asks for the quick datasheet again.
    quickDataProblem_->clear();
    quickDataProblem_->hide();
    Q_EMIT PhotoHiResHidden();
}

// ---- High-resolution symbol --------------------------------------------------------------------

void PhotoPanel::LoadSymbolHiRes(const QString& symbolId) {
    symbolUrl_.clear();
    if (symbolId.isEmpty())
        return;
    PictureInputs in = Inputs(ShownRowData(), false);
    in.SymbolId = symbolId;
    const PictureChoice choice = ChoosePictureSource(ProductPicture::SymbolHiRes, in);
    symbolUrl_ = choice.Address.value_or(QString());
    imageSymHiRes_->clear();
    imageSymHiRes_->setEnabled(false);
    const std::optional<QImage> fetched = FetchImage(choice);
    if (!fetched)
        return;
    const QImage& picture = *fetched;
    if (picture.isNull()) {
        // No picture: no empty panel, also not one left open for the product before.
        panelSymHiRes_->hide();
        return;
    }
    imageSymHiRes_->setPixmap(QPixmap::fromImage(picture));
    imageSymHiRes_->setEnabled(true);
    PlaceSymbolHiResPanel();
}

void PhotoPanel::PlaceSymbolHiResPanel() {
    // Drawn scaled into the host's room, the panel within the host; the label keeps the picture.
    const QWidget* host = panelSymHiRes_->parentWidget();
    const QSize room = host ? host->size() : QSize();
    const QSize drawn = SymbolHiResPictureSize(imageSymHiRes_->pixmap().size(), Frame(), room);
    imageSymHiRes_->setScaledContents(true);
    imageSymHiRes_->resize(drawn);
    panelSymHiRes_->show();
    panelSymHiRes_->setGeometry(InHostDirection(panelSymHiRes_, SymbolHiResGeometry(drawn, Frame(), room)));
    panelSymHiRes_->raise();
}

// ---- Clicks ----------------------------------------------------------------------------------

void PhotoPanel::Image_SI0Click() {
    if (panelPhotoHiRes_->isVisible()) {
        HidePhotoHiRes();
        return;
    }
    if (ShownRowData() && !PictureOf(imageSI0_).isNull())
        ShowPhotoHiRes(true, true);
}

void PhotoPanel::ImageSymClick() {
    if (panelSymHiRes_->isVisible()) {
        panelSymHiRes_->hide();
        return;
    }
    const TProductNodeData* row = ShownRowData();
    if (!row)
        return;
    const bool customerKey = customerKey_ && customerKey_().PanelVisible;
    if (customerKey && row->Kind == u"F") {
        const QImage symbol = PictureOf(imageSYM_);
        if (symbol.isNull())
            return;
        imageSymHiRes_->setPixmap(QPixmap::fromImage(symbol));
        PlaceSymbolHiResPanel();
        return;
    }
    if (row->IsGroupRow || (row->Kind == u"A" && state_.Customer.AdditionalProducts.ProtectedAddProducts))
        return;
    WaitCursor wait;
    LoadSymbolHiRes(row->SymbolId);
}

void PhotoPanel::PanelPhotoHiResClick() {
    HidePhotoHiRes();
    for (QLabel* label : quickLabels_) {
        label->clear();
        label->hide();
    }
}

void PhotoPanel::ImageSymHiResClick() {
    panelSymHiRes_->hide();
}

void PhotoPanel::CloseHiResPanels() {
    if (panelSymHiRes_->isVisible())
        ImageSymHiResClick();
    if (panelPhotoHiRes_->isVisible())
        PanelPhotoHiResClick();
}

QImage PhotoPanel::ShownDrawing() const {
    return PictureOf(imageSI0_);
}

QImage PhotoPanel::HighResolutionPhoto() const {
    return PictureOf(imagePICHiRes_);
}

QImage PhotoPanel::HighResolutionSymbol() {
    const QImage small = PictureOf(imageSYM_);
    if (small.isNull())
        return {};
    if (panelSymHiRes_->isVisible())
        return PictureOf(imageSymHiRes_);
    ImageSymClick();
    const QImage large = PictureOf(imageSymHiRes_);
    ImageSymHiResClick();
    return large.isNull() ? small : large;
}

bool PhotoPanel::eventFilter(QObject* watched, QEvent* event) {
    // A right click opens the picture's copy menu; only a left click opens or closes a panel.
    if (event->type() == QEvent::ContextMenu) {
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* picture = watched == panelPhotoHiRes_ ? imagePICHiRes_
                           : watched == panelSymHiRes_ ? imageSymHiRes_
                                                       : widget;
        if (widget && (picture == imageSI0_ || picture == imageSYM_ || picture == imagePICHiRes_ ||
                       picture == imageSymHiRes_)) {
            Q_EMIT PictureMenuRequested(picture->objectName(),
                                        static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == imageSI0_)
            Image_SI0Click();
        else if (watched == imageSYM_)
            ImageSymClick();
        else if (watched == panelPhotoHiRes_ || watched == imagePICHiRes_)
            PanelPhotoHiResClick();
        else if (watched == panelSymHiRes_ || watched == imageSymHiRes_)
            ImageSymHiResClick();
    }
    return QObject::eventFilter(watched, event);
}

// ---- Picture archive download ------------------------------------------------------------------

void PhotoPanel::UpdateGetLocalPicButton() {
    buttonGetLocalPIC_->setVisible(!state_.Archives.HasPicArchive && archiveHash_ != 0);
}

void PhotoPanel::ButtonGetLocalPICClick() {
    QWidget* parent = buttonGetLocalPIC_->window();
    const QString folder = state_.Folders.AppDataFolder;
    if (folder.isEmpty()) {
        ReportError(parent, QStringLiteral("The picture archive cannot be downloaded: the application-data "
                                           "folder is unknown."));
        return;
    }
    QString server = state_.Services().FileServer;
    while (server.endsWith(u'/'))
        server.chop(1);
    const QString url = server + QStringLiteral("/Public/RIRIDUZAD/SOFTWARE_SERVICE/Zembrix/") + LocalArchives::PicName;
    // The archive is large: its progress shows, and Cancel stops it (the old copy stays). The
    // download runs on a worker while the progress box takes the user's input, so Cancel works
    // from the first moment, a server that has not answered yet included.
    QProgressDialog progress(QStringLiteral("Downloading the picture archive…"), QStringLiteral("Cancel"), 0, 0,
                             parent);
    progress.setObjectName(QStringLiteral("ArchiveDownloadProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);
    std::atomic<qint64> received = 0;
    std::atomic<qint64> total = -1;
    std::atomic<bool> stopped = false; // cancelled, or the program quits
    const auto report = [&](qint64 got, qint64 whole) {
        received = got;
        total = whole;
        return !stopped.load();
    };
    const auto showProgress = [&] {
        if (progress.wasCanceled()) {
            stopped = true;
            return;
        }
        // Kilobytes keep the bar's range inside an int for any archive.
        const qint64 whole = total.load();
        progress.setMaximum(whole > 0 ? int(whole / 1024) : 0);
        progress.setValue(int(received.load() / 1024));
    };
    HttpTransport& transport = *archiveTransport_;
    const QString copyPath = folder + LocalArchives::PicName;
    const QString userAgent = state_.UserAgentText;
    const quint32 hash = archiveHash_;
    DownloadOutcome outcome;
    {
        // Guarded handlers wait for the download's end, as they wait for an exchange's.
        const ExchangeGuard::Hold heldBack;
        RunOnWorkerThread(
            [&] {
                outcome = DownloadPictureArchive(transport, url, copyPath, userAgent, hash, report,
                                                 [&stopped] { return stopped.load(); });
            },
            showProgress, 50, [&stopped] { stopped = true; });
    }
    const bool cancelled = progress.wasCanceled() || stopped.load();
    progress.close();
    if (cancelled)
        return;
    if (!outcome.Ok) {
        ReportError(parent, outcome.Problem);
        return;
    }
    ReportInformation(parent, state_.ProgramString(230), state_.ProgramString(231));
    Q_EMIT RestartRequested();
}

} // namespace zembrix
