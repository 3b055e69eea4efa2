// The system's own message texts, UTF-8, each defined once. Data texts put into them are converted
// from code page 932 where the message is formatted.
#pragma once

#include <string_view>

namespace tarvo::msg {

// Fatal exit, by code.
inline constexpr std::string_view kFatalAnomaly = "プログラム内で異常を検知しました。終了します。";
inline constexpr std::string_view kFatalMemory = "メモリ不足等により領域確保に失敗しました。終了します。";
inline constexpr std::string_view kFatalEnvironment = "環境不正により動作できません。終了します。";

// Class file.
inline constexpr std::string_view kClassFileUnreadable = "クラスファイルが読み込めません。";
inline constexpr std::string_view kTooManyClasses = "クラス数が上限を超えています。";
inline constexpr std::string_view kClassFileMalformed = "クラスファイルの内容が不正です。";

// Options file.
inline constexpr std::string_view kOptionsFileMalformed = "オプション設定ファイルの内容が不正です。";
inline constexpr std::string_view kOptionsFileWriteFailed =
    "オプション設定ファイル（'%s'）の書き込みに失敗しました。";

// Rule catalogue and rule files.
inline constexpr std::string_view kCatalogueUnreadable = "ルールファイル定義ファイルが読み込めません。";
inline constexpr std::string_view kCatalogueMalformed = "ルールファイル定義ファイルの内容が不正です。";
inline constexpr std::string_view kTooManyRules = "ユーザルール数が上限を超えています。";
inline constexpr std::string_view kRuleFileNotFound = "ルールファイルが見つかりませんでした。";
inline constexpr std::string_view kRuleFileUnreadable =
    "ルールファイル（'%s'）を読み込めませんでした。（通常のファイルでないか、読み取りが許可されていません）";
inline constexpr std::string_view kRuleFileMalformed = "ルールファイルの内容が不正です。";
inline constexpr std::string_view kRuleFileTooManyGroups =
    "ルールファイルの内容が不正です。（グループ数上限超え）";
inline constexpr std::string_view kRuleEmpty = "ルールファイルに何も定義されていません。";
inline constexpr std::string_view kRuleFileExists = "'%s' というファイル名は既に存在しています。";
inline constexpr std::string_view kRuleFileWriteFailed =
    "'%s' の書き込みに失敗しました。正しいファイル名か調べてください。";
inline constexpr std::string_view kRuleNameInUse = "指定したルール名称は既に使用されています。";
inline constexpr std::string_view kCatalogueWriteFailed =
    "ルールファイル定義ファイル（'%s'）の書き込みに失敗しました。";
inline constexpr std::string_view kRuleFileDeleteFailed = "ルールファイル（'%s'）の削除に失敗しました。";
inline constexpr std::string_view kConfirmRuleDelete = "ユーザルール '%s'（%s）を削除してもよろしいですか？";

// Rule choice list.
inline constexpr std::string_view kRandomPlacement = "ランダム配置";
inline constexpr std::string_view kManualPlacement = "マニュアル配置";

// Member file.
inline constexpr std::string_view kMemberFileUnreadable = "メンバーファイルが読み込めません。";
inline constexpr std::string_view kMemberFileMalformed =
    "メンバーファイルの内容が不正です。";  // a line too long to read
inline constexpr std::string_view kMemberBadClass = "メンバーファイルの内容が不正です。（不正なクラス発見）";
inline constexpr std::string_view kMemberNameTooLong =
    "メンバーファイルの内容が不正です。（メンバー名長不正）";
inline constexpr std::string_view kMemberNameBadChar =
    "メンバーファイルの内容が不正です。（メンバー名文字不正）";
inline constexpr std::string_view kMemberNameMissing = "メンバーファイルの内容が不正です。（メンバー名不正）";
inline constexpr std::string_view kMemberBadAccount =
    "メンバーファイルの内容が不正です。（アカウント名不正）";
inline constexpr std::string_view kMemberBadLevel =
    "メンバーファイルの内容が不正です。（メンバーレベル不正）";
inline constexpr std::string_view kMemberBadFlag = "メンバーファイルの内容が不正です。（参加可否フラグ不正）";
inline constexpr std::string_view kTooManyMembers = "メンバー人数が上限を超えています。";
inline constexpr std::string_view kMemberFileWriteFailed =
    "メンバーファイル（'%s'）の書き込みに失敗しました。";

// Any data file, and the data directory.
inline constexpr std::string_view kDataDirectoryInUse =
    "データディレクトリは別のプロセス（PID "
    "%s）が使用中です。そのプロセスを終了してから、やり直してください。";
inline constexpr std::string_view kLockFileUnusable =
    "ロックファイル '%s' を使えません（リンク、ディレクトリ、他のユーザーのファイルなど）。"
    "別のプロセスの書き込みを防げないため、データディレクトリには書き込みません。";
inline constexpr std::string_view kDataDirectoryNotWritable =
    "データディレクトリ '%s' には書き込めないため、変更は保存されません。";
inline constexpr std::string_view kWriterLockLost =
    "データディレクトリのロック（'%s'）を保てなくなったため、保存しませんでした。";
inline constexpr std::string_view kUnreadableFileNotWritten =
    "'%s' は読み込めなかったため、上書きしませんでした。";

// Grouping run.
inline constexpr std::string_view kMemberClassInvalid = "不正なクラス（%s）のメンバーを検出しました。";
inline constexpr std::string_view kAccountOverGroupSize =
    "同一アカウント名（%s）の参加可能メンバーが、グループ構成人数（%d）を超えています。\n"
    "この状態でのグルーピングはできません。";
inline constexpr std::string_view kTooManyGroups =
    "メンバーで構成されるグループ数（%d）が、作成できるグループ数の上限（%d）を超えています。";
inline constexpr std::string_view kRuleGroupsExceedMembers =
    "メンバーで構成されるグループ数（%d）が、ルールで指定されたグループ数（%d）に足りていません";
inline constexpr std::string_view kRuleGroupContentShort =
    "メンバーで構成されるグループが、ルールで指定されたグループの内容に足りていません";
inline constexpr std::string_view kRuleClassInvalid =
    "不正なクラス（%s）のメンバーをルールファイルから検出しました。";
inline constexpr std::string_view kRuleClassShort =
    "ルールに定義されたクラス（%s）の参加メンバーが足りていません。";
inline constexpr std::string_view kRuleClassOnlyAccounts =
    "ルールに定義されたクラス（%s）の参加メンバーが足りていません。\n"
    "複数アカウント保持者のメンバーのみ該当しましたが、他クラスがルールと合っていませんでした。";
inline constexpr std::string_view kAccountNoRoom =
    "ある複数アカウント保持者のメンバー全員を同一のグループに入れることができませんでした。\n"
    "ユーザルールまたは参加人数の調整が必要です。";

// Create groups.
inline constexpr std::string_view kNoParticipants = "参加可能メンバーが存在していません。";

// Limit dialogs.
inline constexpr std::string_view kMemberLimitOutOfRange = "メンバー数上限値が範囲外です。";
inline constexpr std::string_view kRuleLimitOutOfRange = "ルール数上限値が範囲外です。";
inline constexpr std::string_view kLevelLimitOutOfRange = "レベル上限値が範囲外です。";
// The level limit dialog's note; %s is the import option that reads today's /who form.
inline constexpr std::string_view kLevelAboveHundredNote =
    "※100を超えるレベルは、ログ入力設定の「%s」を\n　 チェックしている場合のみ読み込まれます。";

// Rule page and rule editor.
inline constexpr std::string_view kRuleNameMissing = "ルール名称が入力されていません。";
inline constexpr std::string_view kRuleFileNameMissing = "ルールファイル名が入力されていません。";
inline constexpr std::string_view kRuleNameUnusable = "ルール名称に使用できない文字が含まれています。";
inline constexpr std::string_view kRuleFileNameUnusable =
    "ルールファイル名に使用できない文字が含まれています。";
inline constexpr std::string_view kRuleNameTooLong =
    "ルール名称が長すぎます。半角39文字（全角19文字）以内で入力してください。";
inline constexpr std::string_view kRuleFileNameTooLong =
    "ルールファイル名が長すぎます。半角39文字（全角19文字）以内で入力してください。";
inline constexpr std::string_view kRuleCatalogueFull =
    "ユーザルール数が登録最大数（%d）に達しているため、これ以上追加できません。";
inline constexpr std::string_view kRuleTooWideForEditor =
    "このルールは11グループ以上を定義しているため、ルール編集画面では編集できません。";

// Member page and member dialog.
inline constexpr std::string_view kConfirmMemberDelete = "'%s' [%s] をメンバーから削除してもよろしいですか？";
inline constexpr std::string_view kConfirmSelectedMembersDelete =
    "選択されたメンバーを削除してもよろしいですか？";
inline constexpr std::string_view kMemberRosterFull =
    "メンバー数が登録最大数（%d）に達しているため、これ以上追加できません。";
inline constexpr std::string_view kMemberNameNotEntered = "メンバー名が入力されていません。";
inline constexpr std::string_view kMemberNameTooLongInput = "メンバー名が長すぎます。";
inline constexpr std::string_view kMemberNameNotLetters = "メンバー名に半角英字以外が使用されています。";
inline constexpr std::string_view kMemberNameExists = "既にメンバー内に存在している名前です。";
inline constexpr std::string_view kAccountNameTooLong = "アカウント名が長すぎます。";
inline constexpr std::string_view kAccountNameNotAlnum = "アカウント名に半角英数字以外が使用されています。";

// Import options dialog.
inline constexpr std::string_view kGuildNameMissing = "ギルド名が指定されていません。";
inline constexpr std::string_view kGuildNameTooLong = "ギルド名が長すぎます。";
inline constexpr std::string_view kGuildNameUnusable = "ギルド名に使用できない文字が含まれています。";
inline constexpr std::string_view kImportProgress = "ログを読み込んでいます…";

// Log import.
inline constexpr std::string_view kLogOpenFailed = "ログファイルのオープンに失敗しました。";
inline constexpr std::string_view kNoPlayerList =
    "ログ中からプレイヤーの一覧表示部分が見つかりませんでした。";
inline constexpr std::string_view kNoMemberInPlayerList =
    "ログ中の最新プレイヤー一覧表示部分には、メンバーが見つかりませんでした。";
inline constexpr std::string_view kImportMarkedOkHeading =
    "●以下のメンバーを参加OK状態に変更しました。\n\n　　";
inline constexpr std::string_view kImportAddedHeading =
    "●以下のプレイヤーをメンバーとして追加しました。\n\n　　";
inline constexpr std::string_view kImportRefusedHeading =
    "●メンバー数が上限に達したため、以下のプレイヤーは追加できませんでした。\n\n　　";
inline constexpr std::string_view kImportUpdatedHeading =
    "●以下のメンバーのレベルまたはクラスを更新しました。\n\n　　";
// Followed by "Name(level)" for each player whose listed level was not taken; %d is Lvl_max.
inline constexpr std::string_view kImportLevelAboveLimitHeading =
    "●以下のプレイヤーのレベルはレベル最大値（%d）を超えているため、取り込みませんでした。\n\n　　";
inline constexpr std::string_view kImportNameSeparator = ", ";
inline constexpr std::string_view kImportNameLineBreak = ",\n　　";  // before the 11th, 21st, ... name
inline constexpr std::string_view kImportPartSeparator = "\n\n";

// Taking the last import back.
inline constexpr std::string_view kUndoImportButton = "直前の取り込みを取り消す";
inline constexpr std::string_view kUndoImportConfirm =
    "直前の取り込みを取り消して、名簿を取り込みの前の状態に戻しますか？\n"
    "この取り込みの出席記録も取り下げます。";
inline constexpr std::string_view kUndoImportRosterChanged =
    "取り込みの後で名簿が変更されているため、直前の取り込みは取り消せません。";
inline constexpr std::string_view kUndoImportDone = "%s 直前の取り込みを取り消しました";

// Following the log. The three labels are for the member page and the import options dialog.
inline constexpr std::string_view kFollowLogToggle = "ログ追従";
inline constexpr std::string_view kReadCurrentWhoForm = "新しい/who形式を読む";
inline constexpr std::string_view kUpdateLevelAndClass = "レベルとクラスを更新";
inline constexpr std::string_view kFollowLogMissing =
    "追従中のログファイルが見つかりません。再び作成されるのを待っています。";
inline constexpr std::string_view kFollowLogUnreadable = "追従中のログファイルが読み込めません。";
inline constexpr std::string_view kFollowLogBack = "ログファイルが再び作成されたため、先頭から追従します。";
inline constexpr std::string_view kFollowLogReplaced =
    "ログファイルが新しいファイルに置き換えられたため、先頭から追従します。";
inline constexpr std::string_view kFollowLogTruncated =
    "ログファイルが切り詰められたため、先頭から追従します。";
inline constexpr std::string_view kFollowListCutOff =
    "終わりのないプレイヤー一覧表示部分を読み飛ばしました。";
inline constexpr std::string_view kFollowListTooLong =
    "プレイヤー一覧表示部分が長すぎるため、読み込みませんでした。";
inline constexpr std::string_view kFollowBinaryData = "ログファイルに文字ではないデータが書き込まれました。";
inline constexpr std::string_view kFollowLogChooserTitle = "TARVO - Log Follow";
inline constexpr std::string_view kFollowStarted = "ログ追従中：%s";
inline constexpr std::string_view kFollowStopped = "ログ追従を停止しました。";
inline constexpr std::string_view kFollowStoppedUnreadable =
    "ログファイルが読み込めないため、ログ追従を停止しました。";
inline constexpr std::string_view kFollowPathUnusable =
    "このログファイルのパスは保存できません（コードページ932で表せない文字があります）。";
// A followed import on the status line: time, kind of list, then how many turned OK, were added and set NG.
inline constexpr std::string_view kFollowImported = "%s %s：参加OK %d人、追加 %d人、参加NG %d人";
// The game files' imports on the same status line: time, then the counts of the import.
inline constexpr std::string_view kGuildImportStatus = "%s ギルド名簿：追加 %d人、更新 %d人、参加NG %d人";
inline constexpr std::string_view kRaidImportStatus = "%s レイド名簿：参加OK %d人、追加 %d人、参加NG %d人";
inline constexpr std::string_view kFollowSummaryHint = "クリックで詳細を表示";
inline constexpr std::string_view kFollowWhoKind = "/who";
inline constexpr std::string_view kFollowChannelKind = "チャンネル";

// The game's roster files: the guild dump and the raid roster.
inline constexpr std::string_view kRosterFileOpenFailed = "名簿ファイルのオープンに失敗しました。";
inline constexpr std::string_view kNotGuildDump =
    "ギルド名簿（/outputfile guild）として読める行がありませんでした。何も変更していません。";
inline constexpr std::string_view kNotRaidRoster =
    "レイド名簿（/outputfile raidlist）として読める行がありませんでした。何も変更していません。";
inline constexpr std::string_view kGuildImportCounts =
    "●ギルド名簿を読み込みました。\n\n　　追加 %d人、更新 %d人、変更なし %d人、読み飛ばした行 %d行";
inline constexpr std::string_view kGuildNotInDumpHeading =
    "●以下のメンバーはギルド名簿にありません（削除はしていません）。\n\n　　";
inline constexpr std::string_view kGuildStaleHeading =
    "●最終ログインが古いため、以下のメンバーを参加NGにしました。\n\n　　";
inline constexpr std::string_view kNoMemberInRaidRoster = "レイド名簿には、メンバーが見つかりませんでした。";
inline constexpr std::string_view kRaidNotMembersHeading =
    "●以下のプレイヤーはメンバーではありません。\n\n　　";
inline constexpr std::string_view kRosterSkippedLines = "●読み飛ばした行：%d行";

// Attendance.
inline constexpr std::string_view kAttendanceUnreadable = "出席記録ファイルが読み込めません。";
inline constexpr std::string_view kAttendanceDamaged =
    "出席記録ファイルの壊れた記録 %d件を読み飛ばしました（%s行目）。";
inline constexpr std::string_view kAttendanceWriteFailed =
    "出席記録ファイル（'%s'）への書き込みに失敗しました。";
inline constexpr std::string_view kNoAttendanceRecords =
    "出席記録はまだありません。ログ入力・ログ追従・レイド名簿読込で記録されます。";
inline constexpr std::string_view kAttendanceCsvWriteFailed =
    "出席表CSVファイル（'%s'）の書き込みに失敗しました。";
// The attendance tab's check box and the button that opens its table in a window of its own.
inline constexpr std::string_view kHideNamesOutsideRoster = "名簿にない名前を隠す";
inline constexpr std::string_view kOpenAttendanceWindow = "別ウィンドウで開く";
inline constexpr std::string_view kAttendanceWindowCaption = "TARVO - Attendance";
inline constexpr std::string_view kAttendanceWindowClose = "閉じる";

// Result window.
inline constexpr std::string_view kNoParticipatingMembers = "参加可能なメンバーが存在していません。";
inline constexpr std::string_view kClipboardOpenFailed = "クリップボードのオープンに失敗しました。";
inline constexpr std::string_view kClipboardEmptyFailed = "クリップボードを空にできませんでした。";
inline constexpr std::string_view kClipboardMemoryFailed = "メモリの確保に失敗しました。";
inline constexpr std::string_view kClipboardWriteFailed = "クリップボードへの書き込みに失敗しました。";
inline constexpr std::string_view kClosingResultNoParticipantsWillRemain =
    "参加可能なメンバーが存在しなくなるため、グルーピング結果画面を閉じます。";
inline constexpr std::string_view kClosingResultNoParticipantsRemain =
    "参加可能なメンバーが存在しなくなったため、グルーピング結果画面を閉じます。";

// The result window's status line, which fades away, and its legend of row colours.
inline constexpr std::string_view kTextCopied = "テキストをクリップボードにコピーしました。";
inline constexpr std::string_view kPictureCopied = "画像をクリップボードにコピーしました。";
inline constexpr std::string_view kPictureSaved = "画像を保存しました（%s）。";
inline constexpr std::string_view kLegendLevelGap = "レベル差あり";
inline constexpr std::string_view kLegendRuleGroup = "ルール指定";
inline constexpr std::string_view kLegendBoth = "両方";

// Sharing the result: the grid as a picture, and saved layouts of the grid.
inline constexpr std::string_view kPictureSaveFailed = "画像ファイル（'%s'）の書き込みに失敗しました。";
inline constexpr std::string_view kLayoutWriteFailed = "レイアウトファイル（'%s'）の書き込みに失敗しました。";
inline constexpr std::string_view kLayoutUnreadable = "レイアウトファイル（'%s'）が読み込めません。";
inline constexpr std::string_view kLayoutMalformed =
    "レイアウトファイル（'%s'）の内容が不正です。（%d行目）\n配置は変更していません。";
inline constexpr std::string_view kLayoutMembersLeftOut =
    "以下のメンバーは登録されていないか参加していないため、配置しませんでした。\n\n　　%s";

}  // namespace tarvo::msg
