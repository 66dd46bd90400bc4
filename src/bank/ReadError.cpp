#include "ReadError.h"

namespace tesvora::bank {

std::string ReadError::message() const
{
    switch (code) {
    case ReadErrorCode::NotFound:
        return "文件不存在";
    case ReadErrorCode::NotAFile:
        return "所选的不是文件，请选择一个表格文件";
    case ReadErrorCode::Unreadable:
        return "无法读取文件，请检查文件权限";
    case ReadErrorCode::InUse:
        return "文件正被其他程序占用，请先关闭它再试";
    case ReadErrorCode::EmptyFile:
        return "文件是空的";
    case ReadErrorCode::Unsupported:
        return "不是支持的表格文件（xlsx、xlsm、xls、ods、csv，或含有表格的网页）";
    case ReadErrorCode::OldFormat:
        return "这是 Excel 2.x–4.0 的旧格式文件，无法读取；请在表格程序中打开它，另存为 xlsx 格式后再试";
    case ReadErrorCode::Encrypted:
        return "文件设有密码，请先在表格程序中取消密码后再试";
    case ReadErrorCode::Corrupt:
        return "文件已损坏";
    case ReadErrorCode::Undecodable:
        return "文件中文字的编码无法转换，可能是本软件的编码数据缺失，请重新安装本软件";
    case ReadErrorCode::TooLarge:
        return "文件太大，超出了本软件能读取的范围";
    case ReadErrorCode::NoSuchSheet:
        return "工作簿中没有这张表格，请检查表格选择";
    }
    return "无法读取文件";
}

} // namespace tesvora::bank
