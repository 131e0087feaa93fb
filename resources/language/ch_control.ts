<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>MainControl</name>
    <message>
        <source>Download Mode</source>
        <translation>模式加载</translation>
    </message>
</context>
<context>
    <name>QLabel</name>
    <message>
        <source>Download Mode</source>
        <translation>模式加载</translation>
    </message>
    <message>
        <source>MODE
1</source>
        <translation>K歌</translation>
    </message>
    <message>
        <source>MODE
2</source>
        <translation>唱将</translation>
    </message>
    <message>
        <source>MODE
3</source>
        <translation>专业</translation>
    </message>
    <message>
        <source>MODE
4</source>
        <translation>魔音</translation>
    </message>
    <message>
        <source>MODE
5</source>
        <translation>大</translation>
    </message>
    <message>
        <source>MODE
6</source>
        <translation>中</translation>
    </message>
    <message>
        <source>MODE
7</source>
        <translation>小</translation>
    </message>
    <message>
        <source>MODE
8</source>
        <translation>会议</translation>
    </message>
    <message>
        <source> 上传数据到电脑</source>
        <translation>上传数据到电脑</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 已存在。
要替换它吗？</translation>
    </message>
</context>
</TS>
