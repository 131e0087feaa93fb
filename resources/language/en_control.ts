<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>MainControl</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Download Mode</source>
        <translation>Download Mode</translation>
    </message>
    <message>
        <source>明星1</source>
        <translation>EFF1</translation>
    </message>
    <message>
        <source>明星2</source>
        <translation>EFF2</translation>
    </message>
    <message>
        <source>明星3</source>
        <translation>EFF3</translation>
    </message>
    <message>
        <source>明星4</source>
        <translation>EFF4</translation>
    </message>
    <message>
        <source>大</source>
        <translation>B-HALL</translation>
    </message>
    <message>
        <source>中</source>
        <translation>M-Hall</translation>
    </message>
    <message>
        <source>小</source>
        <translation>S-HALL</translation>
    </message>
    <message>
        <source>CONFE
RENCE</source>
        <translation>CONFE
RENCE</translation>
    </message>
    <message>
        <source>简体</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Nimbra Files(*.nb)</source>
        <translation>Nimbra Files(*.nb)</translation>
    </message>
</context>
<context>
    <name>QLabel</name>
    <message>
        <source>系统设置</source>
        <translation>System Set</translation>
    </message>
    <message>
        <source>音乐最大音量：</source>
        <translation>Mus Max Vol:</translation>
    </message>
    <message>
        <source>话筒最大音量：</source>
        <translation>Mic Max Vol:</translation>
    </message>
    <message>
        <source>效果最大音量：</source>
        <translation>Eff Max Vol:</translation>
    </message>
    <message>
        <source>音乐开机音量：</source>
        <translation>Mus Min Vol:</translation>
    </message>
    <message>
        <source>话筒开机音量：</source>
        <translation>Mic Min Vol:</translation>
    </message>
    <message>
        <source>效果开机音量：</source>
        <translation>Eff Min Vol:</translation>
    </message>
    <message>
        <source>音量管理</source>
        <translation>Volume Set</translation>
    </message>
    <message>
        <source>静音：</source>
        <translation>Mute:</translation>
    </message>
    <message>
        <source>面板锁：</source>
        <translation>Lock:</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Restore Factory Setting</translation>
    </message>
    <message>
        <source>恢复出厂设置！</source>
        <translation>Restore Factory Setting!</translation>
    </message>
    <message>
        <source>是否恢复出厂设置？</source>
        <translation>Are you sure to restor you device to its factory settings ?</translation>
    </message>
    <message>
        <source>Download Mode</source>
        <translation>Download Mode</translation>
    </message>
    <message>
        <source>MODE
1</source>
        <translation>MODE
1</translation>
    </message>
    <message>
        <source>MODE
2</source>
        <translation>MODE
2</translation>
    </message>
    <message>
        <source>MODE
3</source>
        <translation>MODE
3</translation>
    </message>
    <message>
        <source>MODE
4</source>
        <translation>MODE
4</translation>
    </message>
    <message>
        <source>MODE
5</source>
        <translation>MODE
5</translation>
    </message>
    <message>
        <source>MODE
6</source>
        <translation>MODE
6</translation>
    </message>
    <message>
        <source>MODE
7</source>
        <translation>MODE
7</translation>
    </message>
    <message>
        <source>MODE
8</source>
        <translation>MODE
8</translation>
    </message>
    <message>
        <source> 上传数据到电脑</source>
        <translation> Save To PC</translation>
    </message>
    <message>
        <source> 导出数据到设备</source>
        <translation> Recall From PC</translation>
    </message>
    <message>
        <source> 系统设置</source>
        <translation> System Set</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>English</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>Save Data</translation>
    </message>
    <message>
        <source>数据保存中，出现未知错误!</source>
        <translation>Data Error!</translation>
    </message>
    <message>
        <source>数据保存完成</source>
        <translation>Data saving completed</translation>
    </message>
    <message>
        <source>打开数据</source>
        <translation>Open Data</translation>
    </message>
    <message>
        <source>数据错误，请核对数据!</source>
        <translation>Data Error!</translation>
    </message>
    <message>
        <source>从电脑调用</source>
        <translation>Recall From PC</translation>
    </message>
    <message>
        <source>参数导入完成！</source>
        <translation>Parameter import complete!</translation>
    </message>
</context>
<context>
    <name>SystemControl</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>音乐最大音量：</source>
        <translation>Mus Max Vol:</translation>
    </message>
    <message>
        <source>话筒最大音量：</source>
        <translation>Mic Max Vol:</translation>
    </message>
    <message>
        <source>效果最大音量：</source>
        <translation>Eff Max Vol:</translation>
    </message>
    <message>
        <source>音乐开机音量：</source>
        <translation>Mus Min Vol:</translation>
    </message>
    <message>
        <source>话筒开机音量：</source>
        <translation>Mic Min Vol:</translation>
    </message>
    <message>
        <source>效果开机音量：</source>
        <translation>Eff Min Vol:</translation>
    </message>
    <message>
        <source>音量管理</source>
        <translation>Volume Set</translation>
    </message>
    <message>
        <source>面板锁：</source>
        <translation>Lock:</translation>
    </message>
    <message>
        <source>  静音：</source>
        <translation>  Mute:</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Restore Factory Setting</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
</context>
</TS>
