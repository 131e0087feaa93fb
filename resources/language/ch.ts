<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>QLabel</name>
    <message>
        <source>Restore success！</source>
        <translation>恢复成功！</translation>
    </message>
    <message>
        <source>succeed restore factory setting！</source>
        <translation>成功恢复出厂设置！</translation>
    </message>
    <message>
        <source>Load！</source>
        <translation>调用完成！</translation>
    </message>
    <message>
        <source>Load User Mode complete!</source>
        <translation>调用模式完成！</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
</context>
<context>
    <name>TestForm</name>
    <message>
        <source>音乐输入：</source>
        <translation>音乐输入：</translation>
    </message>
    <message>
        <source>音乐模式：</source>
        <translation>音乐模式：</translation>
    </message>
</context>
</TS>
